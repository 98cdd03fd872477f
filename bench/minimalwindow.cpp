// The floor of the main program's start: a minimal Qt main window (a menu,
// a tool bar, a status bar and a central widget) that runs until it is ended.
// start_bench starts it side by side with the main program on the same
// virtual X server and stops both at their window's map, so the program's
// cost above it is its own.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), &window, &QWidget::close);
  window.addToolBar(QStringLiteral("Standard"))->addAction(QStringLiteral("Open"));
  window.setCentralWidget(new QLabel(QStringLiteral("Return")));
  window.statusBar()->showMessage(QStringLiteral("Ready"));
  window.resize(800, 600);
  window.show();
  return application.exec();
}

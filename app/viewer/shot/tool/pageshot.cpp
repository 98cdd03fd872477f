// pageshot: renders a form page of a return offscreen to a PNG or prints it
// to a PDF, or tells whether two PNGs differ and where. Exit status 0 on
// success (for --compare: the same), 1 when they differ, 2 on a fault.
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/lib/text/qt/screentext.h"
#include "app/viewer/shot/shotoptions.h"
#include "app/viewer/shot/shotrender.h"
#include "app/viewer/shot/shotreturn.h"
#include "base/quickexit.h"
#include "framework/pageformat/pagedata.h"
#include "qtshared/imagecompare.h"

namespace {

int Compare(const TShotOptions& options) {
  const QImage a(Utf8Text(options.CompareA));
  const QImage b(Utf8Text(options.CompareB));
  if (a.isNull() || b.isNull()) {
    std::fprintf(stderr, "pageshot: cannot read %s\n", (a.isNull() ? options.CompareA : options.CompareB).c_str());
    return 2;
  }
  const TImageDifference difference = CompareImages(a, b);
  if (difference.SizeDiffers) {
    std::printf("differ: sizes %dx%d and %dx%d\n", a.width(), a.height(), b.width(), b.height());
    return 1;
  }
  if (difference.Same()) {
    std::printf("same\n");
    return 0;
  }
  const QRect& box = difference.Box;
  std::printf("differ: %lld pixels in x %d-%d, y %d-%d\n", static_cast<long long>(difference.Pixels), box.left(),
              box.right(), box.top(), box.bottom());
  return 1;
}

// The frames as printed; the PDF goes to --out, or to a file removed after.
std::vector<TShotFrame> PrintedFrames(const TShotPage& shot, const TShotOptions& options) {
  QTemporaryDir scratch;
  if (options.Output.empty() && !scratch.isValid()) throw std::runtime_error("cannot make a temporary folder");
  const QString out = options.Output.empty() ? scratch.filePath("frames.pdf") : Utf8Text(options.Output);
  return TPdfPagePrinter(out).FieldFrames(shot);
}

int Render(const TShotOptions& options) {
  TShotReturn ret(options.ModulePath);
  ret.Open(options.ReturnPath);
  std::unique_ptr<THTMLData> page = ret.LoadPage(options.Form);
  // The copy first: a value set on a page the return holds no copy of yet is lost.
  const int16_t copy = ret.EnsureCopy(options.Form, options.Copy);
  ret.SetFields(options.Fields);
  const TShotPage shot{page.get(), ret.Client(), ret.FormSet(), options.Form, copy, {}};
  if (options.Frames) {
    // One line per field frame: its page object, then left top right bottom.
    for (const TShotFrame& f :
         options.Pdf ? PrintedFrames(shot, options) : PageFieldFrames(shot, {options.Width, options.Zoom, 0}))
      std::printf("%d %d %d %d %d\n", f.ObjectIndex, f.Left, f.Top, f.Right, f.Bottom);
    return EndToolRun(0);
  }
  const QString out = Utf8Text(options.Output);
  if (options.Pdf) {
    const int32_t sheets = TPdfPagePrinter(out).Print(shot, options.PrintedPage);
    std::printf("%s: %d printed pages\n", options.Output.c_str(), sheets);
    return EndToolRun(0);
  }
  const QImage image = RenderPageImage(shot, {options.Width, options.Zoom, options.PrintedPage});
  if (!image.save(out, "PNG")) {
    std::fprintf(stderr, "pageshot: cannot write %s\n", options.Output.c_str());
    return 2;
  }
  std::printf("%s: %dx%d\n", options.Output.c_str(), image.width(), image.height());
  // The page is written: the return, the module and Qt need not be taken
  // apart piece by piece before the process ends.
  return EndToolRun(0);
}

}  // namespace

int main(int argc, char** argv) {
  // Always offscreen: the tool draws on images and PDFs, never on a screen.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::string error;
  const auto options = ParseShotArguments(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "pageshot: %s\n%s", error.c_str(), ShotUsage().c_str());
    return 2;
  }
  try {
    return options->Compare() ? Compare(*options) : Render(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pageshot: %s\n", e.what());
    return 2;
  }
}

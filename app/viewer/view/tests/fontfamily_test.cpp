// A page's named family is drawn as named where installed, else in its
// installed metric twin; a family without a twin stays as named.
#include "app/viewer/view/fontfamily.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

struct TFamilyCase {
  const char* Named;
  QStringList Installed;
  const char* Drawn;
};

TEST(FontFamily, NamedWhereInstalledElseItsInstalledTwin) {
  const QStringList liberation = {"Liberation Sans", "Liberation Sans Narrow", "Liberation Mono", "Liberation Serif"};
  const TFamilyCase cases[] = {
      {"Arial", {"Arial", "Liberation Sans"}, "Arial"},
      {"arial", {"ARIAL"}, "arial"},
      {"Arial", liberation, "Liberation Sans"},
      {"Arial Narrow", liberation, "Liberation Sans Narrow"},
      {"Courier New", liberation, "Liberation Mono"},
      {"Times New Roman", liberation, "Liberation Serif"},
      {"Arial", {"DejaVu Sans"}, "Arial"},
      {"Verdana", liberation, "Verdana"},
      {"Liberation Sans", liberation, "Liberation Sans"},
  };
  for (const TFamilyCase& c : cases) {
    const auto installed = [&](const QString& family) { return c.Installed.contains(family, Qt::CaseInsensitive); };
    EXPECT_EQ(ChooseFontFamily(QString::fromLatin1(c.Named), installed), QString::fromLatin1(c.Drawn))
        << c.Named << " with " << c.Installed.join(", ").toStdString();
  }
}

}  // namespace

/*
 * Turns the help source's directives, in order, into a filled help set. A topic's page is gathered
 * in one pending page, to which text and link directives append, and it enters the set only when
 * the next topic starts or the source ends. Contexts, pop-ups and index entries go straight into
 * the set. A separate check compares a finished set with a list of contexts.
 */
#include "tools/lib/helpgen/programhelp.h"

#include <stdexcept>

#include "platform/cp1252.h"
#include "tools/lib/modc/lexer.h"

namespace helpgen {
namespace {

std::string Utf8(const std::string& cp1252) { return platform::cp1252::ToUtf8(cp1252); }

class ProgramHelpReader {
 public:
  HelpSetBuilder Read(const std::string& fileName, const std::string& utf8) {
    for (const modc::Directive& d : modc::ParseText(fileName, utf8)) Apply(d);
    // No directive follows the last topic, so its page is added here.
    Flush();
    return std::move(set_);
  }

 private:
  void Apply(const modc::Directive& d) {
    if (d.Keyword == "topic") {
      d.ArgCount(2, 2);
      d.Allow({"contexts"});
      // Must come before topic_ is overwritten, and before HasPage below, so that a topic
      // repeating the name of the one just before it is caught too.
      Flush();
      topic_ = HelpPage{d.Arg(0), Utf8(d.Arg(1)), {}, {}};
      if (set_.HasPage(topic_.FileName) || !help::IsHelpPageName(topic_.FileName))
        d.Fail("topic " + topic_.FileName + " is no page name or is given twice");
      open_ = true;
      for (const std::int64_t context : modc::IntList(d, d.Text("contexts"), 1, INT32_MAX))
        set_.MapContext(static_cast<std::int32_t>(context), topic_.FileName);
    } else if (d.Keyword == "text" || d.Keyword == "see") {
      if (!open_) d.Fail(d.Keyword + " before the first topic");
      d.Allow({});
      if (d.Keyword == "text") {
        d.ArgCount(1, 1);
        topic_.Body += "<p>" + Html(Utf8(d.Arg(0))) + "</p>\n";
      } else {
        d.ArgCount(2, 2);
        topic_.Body += "<p>See <a href=\"" + Html(d.Arg(0)) + "\">" + Html(Utf8(d.Arg(1))) + "</a>.</p>\n";
      }
    } else if (d.Keyword == "popup") {
      d.ArgCount(2, 2);
      d.Allow({});
      set_.AddPopup(static_cast<std::int32_t>(d.ArgInt(0, 1, INT32_MAX)), Utf8(d.Arg(1)));
    } else if (d.Keyword == "keyword") {
      d.ArgCount(1, 1);
      d.Allow({"page"});
      set_.AddIndexEntry(Utf8(d.Arg(0)), d.Text("page"));
    } else {
      d.Fail("unknown directive " + d.Keyword);
    }
  }

  void Flush() {
    // AddPage's result needs no look, as Apply has already refused a taken or invalid name.
    if (open_) set_.AddPage(std::move(topic_));
    open_ = false;
  }

  HelpSetBuilder set_{kProgramHelpCaption};
  HelpPage topic_;
  bool open_ = false;
};

}  // namespace

HelpSetBuilder BuildProgramHelp(const std::string& fileName, const std::string& utf8) {
  return ProgramHelpReader().Read(fileName, utf8);
}

void RequireContexts(const HelpSetBuilder& set, std::span<const std::int32_t> contexts) {
  std::string missing;
  // Gathers every missing context first, so that one error lists them all.
  for (const std::int32_t context : contexts)
    if (!set.ServesContext(context)) missing += (missing.empty() ? "" : ", ") + std::to_string(context);
  if (!missing.empty()) throw std::runtime_error("the program's help has no page for the menus' contexts " + missing);
}

}  // namespace helpgen

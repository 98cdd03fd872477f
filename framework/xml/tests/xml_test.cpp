/*
 * Tests the XML tree, its reader and its writer mostly by text: a document is read or built, saved
 * to a memory stream and compared byte for byte. The first tests cover attributes and single
 * nodes, the next ones the layout written, the leniency of the reader and the round trip between
 * the two. The last group covers who frees the nodes, using nodes that count their destruction and
 * trees whose nodes belong to the test. Load and Save carry the text in and out, and let the
 * exceptions of the parser through to the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/stream.h"
#include "framework/xml/xmlparser.h"
#include "framework/xml/xmlreader.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

std::string Save(const TXmlParser& parser) {
  TMemoryStream stream;
  parser.SaveToStream(stream);
  return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Tests call this repeatedly on one parser, so each read has to replace the document that the
// parser held before.
void Load(TXmlParser& parser, std::string_view text) {
  TMemoryStream stream(std::vector<uint8_t>(text.begin(), text.end()));
  stream.SetPosition(stream.Size());  // the reader starts from 0 itself
  parser.LoadFromStream(stream);
}

// Keeps the order of the list, so the comparisons check the order of the attributes as well as
// their names and values.
Pairs AttributesOf(const TXmlAttributes& attributes) {
  Pairs pairs;
  for (int i = 0; i < attributes.Count(); ++i) {
    pairs.emplace_back(attributes.Items(i)->Name(), attributes.Items(i)->Value());
  }
  return pairs;
}

// A name is what stands between the end of one value and the next "=", less one separating blank.
// A value runs to the same kind of quote that opened it, so the other kind can stand inside.
TEST(XmlAttributesTest, ParseTakesEachValueToItsMatchingQuote) {
  const struct {
    std::string text;
    Pairs expected;
  } cases[] = {
      {"Type = \"UTR\"", {{"Type ", "UTR"}}},           // the blank stays in the name
      {"a=\"\" b=\"x\"", {{"a", ""}, {"b", "x"}}},      // an empty value closes at once
      {"a=\"1\"  b=\"2\"", {{"a", "1"}, {" b", "2"}}},  // a second blank starts the name
      {"a=\"1\"b=\"2\"", {{"a", "1"}, {"b", "2"}}},
      {"x='say \"hi\"' y=\"it's\"", {{"x", "say \"hi\""}, {"y", "it's"}}},
      {"version=\"1.0\"?>", {{"version", "1.0"}}},
      {"a=\"1\" />", {{"a", "1"}}},
      {"http://www.govtalk.gov.uk/CM/envelope", {}},  // a bare text
      {"a=1 b=\"2\"", {{"a", "2"}}},                  // the value is the first quoted one
      {"a=\"1\" b=\"open", {{"a", "1"}}},             // an unclosed value ends the scan
      {"", {}},
  };
  for (const auto& c : cases) {
    TXmlAttributes attributes;
    attributes.Parse(c.text);
    EXPECT_EQ(AttributesOf(attributes), c.expected) << c.text;
  }
}

// The name is stored as "Type " with its blank, yet "TYPE" and "type" both find it. The value of q
// holds double quotes, so it has to be written back between single ones.
TEST(XmlAttributesTest, WritesEachWithATrailingBlankAndFindsIgnoringCaseAndBlanks) {
  TXmlAttributes attributes;
  attributes.Parse("a=\"1\" Type =\"UTR\" q='say \"hi\"'");
  EXPECT_EQ(attributes.GetText(), "a=\"1\" Type =\"UTR\" q='say \"hi\"' ");
  ASSERT_NE(attributes.Find("TYPE"), nullptr);
  EXPECT_EQ(attributes.Find("TYPE")->Value(), "UTR");
  EXPECT_EQ(attributes.GetValue("type", "none"), "UTR");
  EXPECT_EQ(attributes.GetValue("missing", "none"), "none");
  EXPECT_EQ(TXmlAttributes().GetText(), "");
}

// The close character is the last one before the ">". A "?" or "/" there makes the tag
// self-closing and stays out of the name; otherwise it is just the end of the name or the closing
// quote.
TEST(XmlNodeTest, SetTagReadsNameAttributesAndClosing) {
  const struct {
    std::string tag;
    std::string name;
    Pairs attributes;
    char closeChar;
    bool selfClosing;
  } cases[] = {
      {"<?xml version=\"1.0\"?>", "?xml", {{"version", "1.0"}}, '?', true},
      {"<b/>", "b", {}, '/', true},
      {"<c x=\"1\" />", "c", {{"x", "1"}}, '/', true},
      {"<Key Type = \"UTR\">", "Key", {{"Type ", "UTR"}}, '"', false},
      {"<a>", "a", {}, 'a', false},
  };
  for (const auto& c : cases) {
    TXmlNode node;
    node.SetTag(c.tag);
    EXPECT_EQ(node.Name(), c.name) << c.tag;
    EXPECT_EQ(AttributesOf(node.Attributes()), c.attributes) << c.tag;
    EXPECT_EQ(node.CloseChar(), c.closeChar) << c.tag;
    EXPECT_EQ(node.SelfClosing(), c.selfClosing) << c.tag;
  }
}

// The tree holds two CorrelationID nodes, one under x and one directly under the top. The search
// goes down into x before it moves on to the next child, so it meets the deeper one first.
TEST(XmlNodeTest, FindNodeSearchesDepthFirstIgnoringCaseAndSkipsTheStartUnlessAsked) {
  TXmlNode top("a");
  TXmlNode* x = top.AddChild("x");
  x->AddChild("a", "inner");
  x->AddChild("CorrelationID", "first");
  top.AddChild("CorrelationID", "second");

  ASSERT_NE(top.FindNode("correlationid", false), nullptr);
  EXPECT_EQ(top.FindNode("correlationid", false)->Value(), "first");
  // The top node matches "A" too, but is passed over, so the answer is the "a" under x.
  EXPECT_EQ(top.FindNode("A", false)->Value(), "inner");
  EXPECT_EQ(top.FindNode("A", true), &top);
  EXPECT_EQ(top.FindNode("missing", true), nullptr);
}

// The middle argument is attribute text. This one has no quoted value, so it yields no attribute,
// and the last argument still becomes the value.
TEST(XmlNodeTest, AddChildWithABareAttributeTextAddsNoAttributes) {
  TXmlNode top("a");
  TXmlNode* child = top.AddChild("Body", "http://www.govtalk.gov.uk/taxation/SA", "v");
  EXPECT_EQ(child->Attributes().Count(), 0);
  EXPECT_EQ(child->Parent(), &top);
  EXPECT_EQ(child->Value(), "v");
}

// An element without children stays on one line, even when empty; one with children puts its end
// tag on a line of its own. The indentation is two blanks for each level of depth, and the
// document element is at depth 1.
TEST(XmlWriterTest, WritesTheEightLineLayout) {
  TXmlParser parser;
  TXmlNode* message = parser.CreateDocument("GovTalkMessage", "", "");
  EXPECT_EQ(Save(parser), "<?xml version=\"1.0\" ?>\r\n  <GovTalkMessage></GovTalkMessage>\r\n");

  message->AddChild("EnvelopeVersion", "1.0");
  message->AddChild("Header")->AddChild("Class", "IR-SA-SA100");
  message->AddChild("Body");
  EXPECT_EQ(Save(parser),
            "<?xml version=\"1.0\" ?>\r\n"
            "  <GovTalkMessage>\r\n"
            "    <EnvelopeVersion>1.0</EnvelopeVersion>\r\n"
            "    <Header>\r\n"
            "      <Class>IR-SA-SA100</Class>\r\n"
            "    </Header>\r\n"
            "    <Body></Body>\r\n"
            "  </GovTalkMessage>\r\n");

  parser.SetIndentMode(kXmlIndentTabs);
  // The declaration takes 22 characters and its line break 2, so the document element's line
  // starts at 24. The 21 characters are one tab, the 16 of the tag, the line break and the two
  // tabs of the next level.
  EXPECT_EQ(Save(parser).substr(24, 21), "\t<GovTalkMessage>\r\n\t\t");
}

TEST(XmlWriterTest, KeepsTheBlankInAnAttributeNameAndAfterTheAttributes) {
  TXmlParser parser;
  TXmlNode* message =
      parser.CreateDocument("GovTalkMessage", "xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"", "encoding=\"UTF-8\"");
  TXmlNode* keys = message->AddChild("Header")->AddChild("Keys");
  TXmlNode* key = keys->AddChild("Key", "Type =\"UTR\"", "1234567890");
  // The depth counts from the root at 0: GovTalkMessage is 1, Header 2, Keys 3 and Key 4, which
  // gives the eight blanks before Key in the saved text.
  EXPECT_EQ(key->Depth(), 4);
  EXPECT_EQ(Save(parser),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
            "  <GovTalkMessage xmlns=\"http://www.govtalk.gov.uk/CM/envelope\" >\r\n"
            "    <Header>\r\n"
            "      <Keys>\r\n"
            "        <Key Type =\"UTR\" >1234567890</Key>\r\n"
            "      </Keys>\r\n"
            "    </Header>\r\n"
            "  </GovTalkMessage>\r\n");
}

TEST(XmlWriterTest, SavingWithoutADocumentRaises) {
  TXmlParser parser;
  EXPECT_THROW(Save(parser), EXmlNoDocument);
  // Reading this succeeds, unlike text without a start tag, but the parser then reports neither a
  // prolog nor a document element, and saving fails as it did before the read.
  Load(parser, "<?xml version=\"1.0\"?>");  // a lone declaration is no document
  EXPECT_EQ(parser.Prolog(), nullptr);
  EXPECT_EQ(parser.DocumentElement(), nullptr);
  EXPECT_THROW(Save(parser), EXmlNoDocument);
}

// Text in front of a child element is dropped: "x" goes when b opens, and only the "z" before the
// end tag is kept.
TEST(XmlReaderTest, AValueIsTheTextBeforeTheEndTagWithLinesJoined) {
  TXmlParser parser;
  Load(parser, "<a>x<b>y</b>z</a>");
  TXmlNode* a = parser.DocumentElement();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Value(), "z");
  EXPECT_EQ(a->FindNode("b", false)->Value(), "y");

  Load(parser, "<a>\r\n  first\r\nsecond \n</a>");
  // The line breaks go, and so do the blanks around each line, so the two words join with nothing
  // between them.
  EXPECT_EQ(parser.DocumentElement()->Value(), "firstsecond");
  Load(parser, "<a>&amp; &lt;</a>");  // references stay as written
  EXPECT_EQ(parser.DocumentElement()->Value(), "&amp; &lt;");
}

// The cases are no text, bare text, an end tag, a comment and a tag that is never closed. Besides
// raising the exception with its fixed message, a failed read must leave an empty tree.
TEST(XmlReaderTest, TextWithoutAStartTagIsUnreadable) {
  for (const std::string text : {"", "plain text", "</a>", "<!-- only a comment -->", "<a"}) {
    TXmlParser parser;
    try {
      Load(parser, text);
      ADD_FAILURE() << "read: " << text;
    } catch (const EParseFailureException& e) {
      EXPECT_STREQ(e.what(), "Unable to parse XML document");
    }
    EXPECT_EQ(parser.Root().ChildCount(), 0) << text;
    EXPECT_EQ(parser.DocumentElement(), nullptr) << text;
  }
}

// The prolog and the document element are the first two items under the root, whatever they are. A
// lone element therefore gets a declaration put in front of it, without which it would be taken
// for the prolog itself.
TEST(XmlReaderTest, ALoneElementGetsAPrologAndTwoItemsAreTakenAsTheyStand) {
  TXmlParser parser;
  Load(parser, "<a>1</a>");
  ASSERT_EQ(parser.Root().ChildCount(), 2);
  EXPECT_EQ(parser.Prolog()->Name(), "?xml");
  EXPECT_EQ(parser.Prolog()->Attributes().GetValue("version", ""), "1.0");
  EXPECT_EQ(parser.DocumentElement()->Name(), "a");

  Load(parser, "<first/>between<second/><third/>");
  // With several items no declaration is added, so "first" stands in the prolog's place. The text
  // between the items makes no node.
  EXPECT_EQ(parser.Root().ChildCount(), 3);
  EXPECT_EQ(parser.Prolog()->Name(), "first");
  EXPECT_EQ(parser.DocumentElement()->Name(), "second");
}

// The names of end tags are not compared: "</wrong>" closes a, so what follows lands in r. The
// first "</r>" closes r, and the second finds nothing open and stops the reading before
// "<after/>".
TEST(XmlReaderTest, EndTagsCloseWhateverIsOpenAndSkippedPartsLeaveNoNodes) {
  TXmlParser parser;
  Load(parser,
       "<?xml version=\"1.0\"?><!DOCTYPE r>"
       "<r><a>1</wrong><!-- <c>no</c> --><![CDATA[<d>no</d>]]><b x=\"2\"/></r></r><after/>");
  TXmlNode* r = parser.DocumentElement();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(parser.Root().ChildCount(), 2);  // the stray end tag ended the reading
  ASSERT_EQ(r->ChildCount(), 2);
  EXPECT_EQ(r->Children().Items(0)->Value(), "1");
  EXPECT_EQ(r->Children().Items(1)->Attributes().GetValue("x", ""), "2");
  EXPECT_EQ(r->FindNode("c", false), nullptr);
  EXPECT_EQ(r->FindNode("d", false), nullptr);
}

// The content of a section joins the text around it, with its special characters turned into
// references so that it can be saved as it stands. Only "]]>" ends a section, so the "]>" in the
// fourth case is content.
TEST(XmlReaderTest, CDataIsTextKeptEscaped) {
  const struct {
    std::string text;
    std::string value;
  } cases[] = {
      {"<t><![CDATA[a < b & c]]></t>", "a &lt; b &amp; c"},
      {"<t>one <![CDATA[two]]> three</t>", "one two three"},
      {"<t><![CDATA[]]></t>", ""},
      {"<t><![CDATA[x]>y]]></t>", "x]&gt;y"},
      {"<t><![CDATA[<e>no</e>]]></t>", "&lt;e&gt;no&lt;/e&gt;"},  // no element is made from it
  };
  for (const auto& c : cases) {
    TXmlParser parser;
    Load(parser, c.text);
    EXPECT_EQ(parser.DocumentElement()->Value(), c.value) << c.text;
    EXPECT_EQ(parser.DocumentElement()->ChildCount(), 0) << c.text;
  }
}

TEST(XmlWriterTest, AnElementWithTextAndChildrenKeepsBothAcrossARoundTrip) {
  TXmlParser parser;
  Load(parser, "<a><b>y</b>z<![CDATA[&]]></a>");
  const std::string saved = Save(parser);
  // The text comes after the children, on the line of the end tag. Its two blanks of indentation
  // are dropped on reading, which is why the second save gives the same bytes.
  EXPECT_EQ(saved, "<?xml version=\"1.0\" ?>\r\n  <a>\r\n    <b>y</b>\r\n  z&amp;</a>\r\n");
  TXmlParser again;
  Load(again, saved);
  EXPECT_EQ(again.DocumentElement()->Value(), "z&amp;");
  EXPECT_EQ(again.DocumentElement()->FindNode("b", false)->Value(), "y");
  EXPECT_EQ(Save(again), saved);
}

// With one level less than the limit the leaf itself still fits, at depth kXmlMaxDepth. One more
// level fails the read, which must also clear the document left from the read before. The elements
// are never closed, and the reader accepts that.
TEST(XmlReaderTest, NestingBeyondTheLimitIsUnreadable) {
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "<e>";
    return text + "<leaf/>";
  };
  TXmlParser parser;
  Load(parser, nested(kXmlMaxDepth - 1));
  EXPECT_EQ(parser.DocumentElement()->FindNode("leaf", false)->Parent()->Depth(), kXmlMaxDepth - 1);
  EXPECT_THROW(Load(parser, nested(kXmlMaxDepth)), EParseFailureException);
  EXPECT_EQ(parser.Root().ChildCount(), 0);
  EXPECT_EQ(parser.Prolog(), nullptr);
}

// Covers what could shift between saves: a blank inside an attribute name, an empty attribute
// value, an apostrophe in a value, an empty element and a reference in the text.
TEST(XmlRoundTripTest, BuildWriteReadWriteGivesTheSameBytes) {
  TXmlParser built;
  TXmlNode* message =
      built.CreateDocument("GovTalkMessage", "xmlns=\"http://www.govtalk.gov.uk/CM/envelope\"", "encoding=\"UTF-8\"");
  message->AddChild("EnvelopeVersion", "2.0");
  TXmlNode* header = message->AddChild("Header");
  header->AddChild("Key", "Type =\"UTR\"", "1234567890");
  header->AddChild("Empty");
  header->AddChild("Quoted", "a=\"\" b=\"it's\"", "x &amp; y");
  message->AddChild("Body")->AddChild("IRmark", "Type=\"generic\"", "AbC+/=");

  const std::string first = Save(built);
  TXmlParser read;
  Load(read, first);
  EXPECT_EQ(Save(read), first);
  EXPECT_EQ(read.DocumentElement()->FindNode("quoted", false)->Attributes().GetValue("b", ""), "it's");

  // A self-closing element without attributes keeps its closing slash.
  Load(read, "<a><b/><c x=\"1\"/></a>");
  const std::string selfClosing = Save(read);
  // Self-closing elements are written without indentation, and one with attributes keeps the blank
  // after the last of them.
  EXPECT_EQ(selfClosing, "<?xml version=\"1.0\" ?>\r\n  <a>\r\n<b/>\r\n<c x=\"1\" />\r\n  </a>\r\n");
  Load(read, selfClosing);
  EXPECT_EQ(Save(read), selfClosing);
}

// Who frees the nodes of a tree: lists that own their nodes free them once,
// lists that do not never free them, and a node that goes first leaves
// nothing behind that points at it.

// A node that counts its destruction.
class CountedNode : public TXmlNode {
 public:
  // The counter is held by reference, so it must outlive the node; the tests declare it before the
  // nodes that use it.
  CountedNode(std::string_view name, int& freed) : TXmlNode(name), freed_(freed) {}
  // Overriding the destructor makes the count work when the node is freed through a pointer to
  // TXmlNode, as a child list does.
  ~CountedNode() override { ++freed_; }

 private:
  int& freed_;
};

// A node whose child list owns nothing, as a builder of such a tree makes it.
std::unique_ptr<TXmlNode> LendingNode(std::string_view name) {
  // A node starts out owning its children and an owning list refuses lent nodes, so the switch is
  // turned off before anything is added.
  auto node = std::make_unique<TXmlNode>(name);
  node->SetOwnsChildren(false);
  return node;
}

// The setting is handed to a child when it is added. Turning it later reaches the node and its
// direct children, so here the grandchild keeps the old one.
TEST(XmlOwnership, AddPassesTheOwnershipDownAndTheSwitchReachesOneLevel) {
  TXmlNode top("a");
  EXPECT_TRUE(top.OwnsChildren()) << "a node made on its own owns what is made for it";
  TXmlNode* child = top.AddChild("b");
  TXmlNode* grandchild = child->AddChild("c");
  EXPECT_TRUE(child->OwnsChildren());

  top.SetOwnsChildren(false);
  EXPECT_FALSE(top.OwnsChildren());
  EXPECT_FALSE(child->OwnsChildren());
  EXPECT_TRUE(grandchild->OwnsChildren()) << "the switch goes one level down only";

  TXmlParser parser;
  EXPECT_TRUE(parser.OwnsNodes());
  EXPECT_TRUE(parser.Root().OwnsChildren());
  EXPECT_TRUE(parser.CreateDocument("d", "", "")->OwnsChildren());
  parser.SetOwnsNodes(false);
  EXPECT_FALSE(parser.Root().OwnsChildren());
  EXPECT_FALSE(parser.CreateDocument("d", "", "")->OwnsChildren()) << "a new document keeps the setting";
  // Clearing a parser keeps its setting, while clearing a single node, as at the end of this test,
  // puts it back to owning.
  parser.Clear();
  EXPECT_FALSE(parser.Root().OwnsChildren()) << "and so does an emptied one";

  child->Clear();
  EXPECT_TRUE(child->OwnsChildren()) << "an emptied node owns what is added next";
}

// The first part hands counted nodes over to an owning document. The second lends the same shape
// of tree to a document that owns nothing, and follows the count as the test frees the nodes
// itself.
TEST(XmlOwnership, AnOwningDocumentFreesItsNodesOnceAndOneThatOwnsNothingFreesNoneOfTheBuilders) {
  int freed = 0;
  {
    TXmlParser parser;
    TXmlNode* document = parser.CreateDocument("d", "", "");
    document->Add(std::make_unique<CountedNode>("x", freed));
    document->Children().Items(0)->Add(std::make_unique<CountedNode>("y", freed));
    // Clearing frees both nodes, y through x, and the end of the parser's scope must not free them
    // again.
    parser.Clear();
    EXPECT_EQ(freed, 2);
  }
  EXPECT_EQ(freed, 2) << "freed once";

  freed = 0;
  TXmlParser owning;
  // AddChild returns the new node, so the calls nest: y goes under x. The lent tree below is
  // compared with this one.
  owning.CreateDocument("d", "", "")->AddChild("x")->AddChild("y", "1");
  auto x = std::make_unique<CountedNode>("x", freed);
  auto y = std::make_unique<CountedNode>("y", freed);
  y->SetValue("1");
  {
    TXmlParser parser;
    parser.SetOwnsNodes(false);
    TXmlNode* document = parser.CreateDocument("d", "", "");
    // The order matters: x owns its children until the document takes it and passes its own
    // setting down. Before that, x would refuse the lent y.
    document->Add(*x);
    x->Add(*y);
    EXPECT_EQ(Save(parser), Save(owning)) << "a lent tree is written as any other";
    EXPECT_THROW(document->AddChild("z"), std::logic_error) << "nobody would own a node made for it";
    EXPECT_THROW(document->Add(std::make_unique<CountedNode>("z", freed)), std::logic_error);
    EXPECT_EQ(freed, 1) << "the refused node was freed, once";
    parser.Clear();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(x->Parent(), nullptr) << "the emptied document lets go of the builder's node";
    EXPECT_EQ(x->ChildCount(), 1);
    // The clearing left x without a parent, so it can be lent again, this time to see the parser
    // destroyed while it still holds the node.
    document = parser.CreateDocument("d", "", "");
    document->Add(*x);
  }
  EXPECT_EQ(freed, 1) << "the document went without freeing the builder's nodes";
  EXPECT_EQ(x->Parent(), nullptr);
  // Frees x alone: the count rises by one, and y is left without a parent until the test frees it
  // too.
  x.reset();
  EXPECT_EQ(freed, 2);
  EXPECT_EQ(y->Parent(), nullptr);
  y.reset();
  EXPECT_EQ(freed, 3);

  TXmlNode owner("o");
  TXmlNode lent("l");
  EXPECT_THROW(owner.Add(lent), std::logic_error) << "an owning list takes no lent node";
}

// Checks both orders of destruction: first a child goes before its parent, then the parent before
// the remaining child. Each side has to drop its link to the other, or the later one would follow
// a dangling pointer.
TEST(XmlOwnership, ANodeThatGoesFirstLeavesNothingPointingAtIt) {
  std::unique_ptr<TXmlNode> parent = LendingNode("p");
  auto a = std::make_unique<TXmlNode>("a");
  auto b = std::make_unique<TXmlNode>("b");
  parent->Add(*a);
  parent->Add(*b);
  a.reset();
  ASSERT_EQ(parent->ChildCount(), 1) << "a lent node that goes leaves its parent's list";
  EXPECT_EQ(parent->Children().Items(0), b.get());
  EXPECT_EQ(parent->FindNode("b", false), b.get());

  parent.reset();
  EXPECT_EQ(b->Parent(), nullptr) << "a parent that goes leaves its lent children without one";
  EXPECT_EQ(b->Depth(), 0);
}

// The list owns, then does not, then owns again, and one node is added in each state. What decides
// at the end is how a node was added, not the setting the list ends with.
TEST(XmlOwnership, TurningTheSwitchKeepsTheHoldEachNodeWasAddedWith) {
  int freed = 0;
  auto lent = std::make_unique<CountedNode>("lent", freed);
  {
    TXmlNode owner("o");
    owner.Add(std::make_unique<CountedNode>("owned", freed));
    owner.SetOwnsChildren(false);
    owner.Add(*lent);
    owner.SetOwnsChildren(true);
    owner.Add(std::make_unique<CountedNode>("owned", freed));
    EXPECT_EQ(owner.ChildCount(), 3);
  }
  EXPECT_EQ(freed, 2) << "the two taken over are freed, the lent one is not";
  EXPECT_EQ(lent->Parent(), nullptr);
}

// A node under itself or under its own descendant would make a loop in the tree, and a node with
// two parents would stand in two lists. The refused calls leave both lists as they were.
TEST(XmlOwnership, NoNodeHoldsItselfAnAncestorOrANodeWithAParent) {
  std::unique_ptr<TXmlNode> a = LendingNode("a");
  std::unique_ptr<TXmlNode> b = LendingNode("b");
  std::unique_ptr<TXmlNode> c = LendingNode("c");
  a->Add(*b);
  EXPECT_THROW(a->Add(*a), std::logic_error);
  EXPECT_THROW(b->Add(*a), std::logic_error);
  EXPECT_THROW(c->Add(*b), std::logic_error) << "b is a's already";
  EXPECT_EQ(a->ChildCount(), 1);
  EXPECT_EQ(b->ChildCount(), 0);

  // Handed over and refused: the node is freed once, with what it held.
  auto top = std::make_unique<TXmlNode>("top");
  TXmlNode* inner = top->AddChild("inner");
  // Here inner belongs to top, so taking top in would leave the two holding each other with no
  // owner outside. The refusal frees both, so inner must not be used after this line.
  EXPECT_THROW(inner->Add(std::move(top)), std::logic_error);
}

// A document that owns nothing refuses nodes made through AddChild, but reading still has to make
// some. The parser keeps those itself, and the result must save to the same bytes as that of an
// owning parser.
TEST(XmlOwnership, ADocumentThatOwnsNoNodesReadsAndFreesWhatItMadeItself) {
  constexpr std::string_view kText = "<a><b>x</b><c/></a>";
  TXmlParser owning;
  Load(owning, kText);
  TXmlParser parser;
  parser.SetOwnsNodes(false);
  for (int round = 0; round < 2; ++round) {  // the second read frees the first's nodes
    Load(parser, kText);
    ASSERT_NE(parser.DocumentElement(), nullptr);
    EXPECT_FALSE(parser.DocumentElement()->OwnsChildren());
    EXPECT_EQ(parser.DocumentElement()->FindNode("b", false)->Value(), "x");
    EXPECT_EQ(Save(parser), Save(owning));
  }
}

}  // namespace

// A calculation step that writes the page's carry: a field that the form
// above declares unused.
void Step(TSingleGroup& g) { g.SetNumber(fields::Page::kCarry, g.GetNumber(fields::Page::kBox1)); }

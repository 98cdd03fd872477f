#include "framework/xml/xmlnode.h"
#include "module/filing/buildxml.h"
#include "module/filing/sections.h"

// The main return's element. The main page's boxes are not written into it
// yet.
void AddMainReturn(TBuildXML& builder) { builder.ReturnElement().AddChild("MainReturn"); }

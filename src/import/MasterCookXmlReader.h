// Reads MasterCook's XML export (".mx2"): an "mx2" document of "RcpE"
// recipes with their name and author as attributes, "Serv qty", "PrpT
// elapsed", "TTim elapsed", "AltT label elapsed", "CatS" of "CatT",
// ingredients "IngR name unit qty" with their preparation in "IPrp" (code
// "S" heads a group), "DirS" of "DirT" directions, "Desc", "Natn" (the
// cuisine), "Srce", "AltS label source", "Yield unit qty", "CpyR", "Note",
// "SrvI" (serving ideas) and "Wine". MasterCook declares "ISO-8859-1" and
// writes Windows-1252; its declaration is no XML (see XmlTextDevice).
#pragma once

#include "XmlFileSource.h"

extern const XmlRecipeFormat mastercook_xml_format;
using MasterCookXmlReader = XmlFormatReader<mastercook_xml_format>;

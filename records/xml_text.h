// What the GPX reader and writer share: the namespaces of GPX and of
// Gridwise's own extension elements, and text escaped for XML 1.0.
#pragma once

#include <string>
#include <string_view>

namespace gridwise::records {

inline constexpr std::string_view Gpx10Namespace = "http://www.topografix.com/GPX/1/0";
inline constexpr std::string_view Gpx11Namespace = "http://www.topografix.com/GPX/1/1";

// The namespace of Gridwise's extension elements: a name, nothing is ever
// fetched from it.
inline constexpr std::string_view GridwiseGpxNamespace = "https://example.org/gridwise/gpx/1";

// text escaped as XML character data or an attribute value: & < > " ' as
// entities, CR as &#13; (so it survives line-end normalisation), and
// whatever XML 1.0 cannot hold (control bytes other than tab, LF and CR,
// bytes that are not UTF-8, U+FFFE, U+FFFF) as U+FFFD, the replacement
// character.
void AppendXmlEscaped(std::string& out, std::string_view text);

// text escaped as character data: as AppendXmlEscaped, but " and ' as they
// are, and > too where it does not end "]]>" (a held element's text no
// longer than it was read).
void AppendXmlContentEscaped(std::string& out, std::string_view text);

// text escaped as an attribute value: as AppendXmlEscaped, and tab and LF as
// &#9; and &#10;, which a reader would otherwise take as spaces.
void AppendXmlAttributeEscaped(std::string& out, std::string_view text);

// How an element's text is escaped: as AppendXmlEscaped, or as
// AppendXmlContentEscaped (the form elements held from a file take).
enum class XmlTextEscape { All, Content };

// <tag>text</tag>, text escaped as escape says; nothing at all for an empty
// text.
void AppendXmlElement(std::string& out, std::string_view tag, std::string_view text,
                      XmlTextEscape escape = XmlTextEscape::All);

}  // namespace gridwise::records

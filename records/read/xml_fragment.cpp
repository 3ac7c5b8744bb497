/*
 * Writes elements reported by expat back out as XML text that keeps its namespace meaning when set
 * inside another document. Start, Text and End append to a caller's string. Start raises the depth
 * and pushes a binding for each namespace declaration it writes, and End pops the bindings made at
 * its depth, so calls must nest as the elements did. Bound looks a prefix up in those bindings
 * innermost first, then in the outer default and the bound prefix given at construction, then the
 * xml prefix. Declare writes an xmlns attribute only where that lookup gives a different
 * namespace.
 */
#include "records/read/xml_fragment.h"

#include "records/xml_text.h"

namespace gridwise::records {
namespace {

// The prefix "xml" is bound by XML itself and is never declared.
constexpr std::string_view XmlNamespace = "http://www.w3.org/XML/1998/namespace";

void AppendName(std::string& out, std::string_view prefix, std::string_view local) {
  if (!prefix.empty()) {
    out += prefix;
    out += ':';
  }
  out += local;
}

}  // namespace

// For example, "U\nsym\ng" with separator '\n' gives uri U, local sym and prefix g. "U\nsym"
// leaves the prefix empty, and "sym" alone is only a local name.
XmlName SplitXmlName(std::string_view reported, char separator) noexcept {
  XmlName name;
  const std::size_t first = reported.find(separator);
  if (first == std::string_view::npos) {
    name.local = reported;
    return name;
  }
  name.uri = reported.substr(0, first);
  const std::string_view rest = reported.substr(first + 1);
  const std::size_t second = rest.find(separator);
  name.local = rest.substr(0, second);
  if (second != std::string_view::npos) name.prefix = rest.substr(second + 1);
  return name;
}

XmlFragmentWriter::XmlFragmentWriter(std::string_view defaultNamespace,
                                     std::string_view boundPrefix,
                                     std::string_view boundNamespace)
    : outerDefault_(defaultNamespace),
      outerPrefix_(boundPrefix),
      outerPrefixNamespace_(boundNamespace) {}

void XmlFragmentWriter::Rename(std::string_view renameFrom, std::string_view renameTo) {
  renameFrom_ = renameFrom;
  renameTo_ = renameTo;
}

// Searching from the back means the innermost open declaration shadows outer ones of the same
// prefix.
std::string_view XmlFragmentWriter::Bound(std::string_view prefix) const noexcept {
  for (auto binding = bindings_.rbegin(); binding != bindings_.rend(); ++binding)
    if (binding->prefix == prefix) return binding->uri;
  if (prefix.empty()) return outerDefault_;
  if (prefix == outerPrefix_) return outerPrefixNamespace_;
  if (prefix == "xml") return XmlNamespace;
  return {};
}

std::string_view XmlFragmentWriter::Renamed(std::string_view uri) const noexcept {
  return !renameTo_.empty() && uri == renameFrom_ ? std::string_view(renameTo_) : uri;
}

std::string_view XmlFragmentWriter::WrittenPrefix(const XmlName& name) const noexcept {
  // A renamed element, or one in the document's own namespace, is written
  // without a prefix: it stands among the document's own elements, and
  // readers that go by names alone (OGR, gpxpy) find a <sym> but no <g:sym>.
  const std::string_view uri = Renamed(name.uri);
  // uri differing from name.uri means the element was renamed.
  return uri != name.uri || uri == outerDefault_ ? std::string_view() : name.prefix;
}

void XmlFragmentWriter::Declare(std::string& out, std::string_view prefix, std::string_view uri) {
  if (Bound(prefix) == uri) return;
  out += prefix.empty() ? " xmlns" : " xmlns:";
  out += prefix;
  out += "=\"";
  AppendXmlAttributeEscaped(out, uri);
  out += '"';
  // Recorded at the depth of the element being started (Start raised depth_ first), so the End of
  // that element removes it.
  bindings_.push_back({std::string(prefix), std::string(uri), depth_});
}

void XmlFragmentWriter::Start(std::string& out, const XmlName& name,
                              const char* const* attributes, char separator) {
  ++depth_;
  const std::string_view uri = Renamed(name.uri);
  const std::string_view prefix = WrittenPrefix(name);
  out += '<';
  AppendName(out, prefix, name.local);
  Declare(out, prefix, uri);
  // Attributes come as name/value pairs ending at a null name.
  for (const char* const* a = attributes; *a != nullptr; a += 2) {
    const XmlName attribute = SplitXmlName(a[0], separator);
    // An attribute without a prefix is in no namespace whatever the default.
    if (!attribute.prefix.empty()) Declare(out, attribute.prefix, attribute.uri);
    out += ' ';
    AppendName(out, attribute.prefix, attribute.local);
    out += "=\"";
    AppendXmlAttributeEscaped(out, a[1]);
    out += '"';
  }
  out += '>';
}

void XmlFragmentWriter::Text(std::string& out, std::string_view text) {
  AppendXmlContentEscaped(out, text);
}

void XmlFragmentWriter::End(std::string& out, const XmlName& name) {
  out += "</";
  AppendName(out, WrittenPrefix(name), name.local);
  out += '>';
  while (!bindings_.empty() && bindings_.back().depth == depth_) bindings_.pop_back();
  --depth_;
}

}  // namespace gridwise::records

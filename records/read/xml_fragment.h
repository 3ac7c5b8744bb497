// Elements read by expat written back as XML text that stands on its own
// where it is put: a GPX point's elements that Gridwise does not read (a
// symbol, a link, a heart rate in a device's extensions) are carried this
// way from the file read to the file written.
//
// expat reports each name as "URI\nlocal\nprefix" (namespace triplets; an
// unprefixed name has no prefix part, a name in no namespace is the local
// name alone). The text keeps every name's prefix, and declares a namespace
// on an element where the place the text is put does not already bind it
// that way, so that the elements mean in the new document what they meant
// in the old one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gridwise::records {

struct XmlName {
  std::string_view uri, local, prefix;  // uri and prefix empty where there are none
};

// A name as expat reports it with namespace triplets and this separator.
[[nodiscard]] XmlName SplitXmlName(std::string_view reported, char separator) noexcept;

class XmlFragmentWriter {
 public:
  // Where the text will stand: the default namespace there, and one prefix
  // bound there (the document's own extension prefix).
  XmlFragmentWriter(std::string_view defaultNamespace, std::string_view boundPrefix,
                    std::string_view boundNamespace);

  // Elements in renameFrom are written in renameTo instead (a GPX 1.0 or
  // unnamespaced point's <sym> becomes GPX 1.1's); empty renameTo: none.
  void Rename(std::string_view renameFrom, std::string_view renameTo);

  // One element's start tag, its text and its end tag, as expat reports them
  // (attributes: name, value, ..., null), appended to out. Every Start is
  // matched by an End.
  void Start(std::string& out, const XmlName& name, const char* const* attributes,
             char separator);
  void Text(std::string& out, std::string_view text);
  void End(std::string& out, const XmlName& name);

 private:
  // The namespace a prefix ("" for the default) is bound to where the next
  // element is written.
  std::string_view Bound(std::string_view prefix) const noexcept;
  std::string_view Renamed(std::string_view uri) const noexcept;
  std::string_view WrittenPrefix(const XmlName& name) const noexcept;
  void Declare(std::string& out, std::string_view prefix, std::string_view uri);

  std::string_view outerDefault_, outerPrefix_, outerPrefixNamespace_;
  std::string renameFrom_, renameTo_;  // renameTo_ empty: none
  // The declarations made by the elements open now, outermost first: prefix
  // ("" for the default), namespace, and how deep the element declaring it is.
  struct Binding {
    std::string prefix, uri;
    std::size_t depth;
  };
  std::vector<Binding> bindings_;
  std::size_t depth_ = 0;
};

}  // namespace gridwise::records

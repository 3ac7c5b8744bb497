/*
 * Converts between 8-bit Windows-1252 byte strings and QStrings. Each call builds a fresh Qt
 * decoder or encoder and throws std::runtime_error when Qt cannot supply that code page.
 */
#include "forms/windows1252.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <stdexcept>

namespace gridwise::forms {

// Qt reaches the code page through ICU, which Debian's Qt 6 is built with.
constexpr const char* kCodePage = "windows-1252";

namespace {

void RequireConverter(const QStringConverter& converter) {
  if (!converter.isValid()) {
    throw std::runtime_error("This Qt cannot convert Windows-1252 texts (built without ICU).");
  }
}

}  // namespace

QString FromWindows1252(std::string_view text) {
  QStringDecoder decoder(kCodePage);
  RequireConverter(decoder);
  return decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string ToWindows1252(const QString& text) {
  QStringEncoder encoder(kCodePage);
  RequireConverter(encoder);
  const QByteArray bytes = encoder(text);
  // Built from pointer and length, so a zero byte inside the text does not cut the string short.
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace gridwise::forms

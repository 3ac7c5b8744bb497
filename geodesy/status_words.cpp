/*
 * Builds a status's message as its title, then ": " and its explanation when that is not empty,
 * with the figure put in place of the placeholder in each.
 */
#include "geodesy/status_words.h"

namespace gridwise {
namespace {

void AppendFilled(std::string& message, std::string_view words, std::string_view figure) {
  // Only the first placeholder is filled; words without one are appended unchanged.
  const std::size_t at = words.find(FigurePlaceholder);
  if (at == std::string_view::npos) {
    message += words;
    return;
  }
  message += words.substr(0, at);
  message += figure;
  message += words.substr(at + FigurePlaceholder.size());
}

}  // namespace

// Ok has empty words, so its message is empty.
std::string StatusMessage(PositionStatus status, std::string_view figure) {
  const StatusWords words = WordsOf(status);
  std::string message;
  AppendFilled(message, words.title, figure);
  if (!words.explanation.empty()) {
    message += ": ";
    AppendFilled(message, words.explanation, figure);
  }
  return message;
}

}  // namespace gridwise

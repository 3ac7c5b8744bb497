// One GeoJSON FeatureCollection (RFC 7946) of Points, written as the lines
// come: one feature a line, each row's columns as its properties. A failed
// line is a feature whose geometry is null and whose "message" says why, so
// the output is valid JSON whatever the input holds. Blank and comment lines
// give no feature. Coordinates are [longitude, latitude] on the datum of the
// run.
#pragma once

#include <string>

#include "records/write/row_writer.h"

namespace gridwise::records {

class GeoJsonWriter final : public RowWriter {
 public:
  GeoJsonWriter(OutputBuffer& out, const OutputSettings& settings)
      : RowWriter(out), settings_(settings) {}
  void Begin() override;
  void End() override;
  // Each feature is written as ",\n{...}"; AppendRows drops the comma before
  // the first feature of the collection.
  void Row(const ConvertedLine& line, std::string_view message,
           unsigned long long lineNumber) override;
  void AppendRows(std::string_view rows) override;
  // A table row's feature holds its input fields first, as strings.
  void TableRow(const TableLayout& layout, std::span<const std::string_view> fields,
                std::string_view asRead,
                const ConvertedLine& line, std::string_view message,
                unsigned long long lineNumber) override;
  // A GPX point's feature holds its GPX properties typed as GPX types them
  // (see PutGpxProperties).
  void GpxRow(const TableLayout& layout, std::span<const std::string_view> fields,
              const GpxPointRow& point, const ConvertedLine& line, std::string_view message,
              unsigned long long lineNumber) override;

 private:
  void PutText(std::string_view name, std::string_view text);
  void PutNull(std::string_view name);  // a property with no figure
  void PutFields();
  void PutGpxProperties();

  // The table row being written (none for a line).
  const TableLayout* layout_ = nullptr;
  std::span<const std::string_view> fields_;
  std::string fieldName_;
  // The GPX point being written (none for other rows).
  const GpxPointRow* gpxPoint_ = nullptr;

  OutputSettings settings_;
  bool featureWritten_ = false;
  std::string latitudeText_, longitudeText_;
};

}  // namespace gridwise::records

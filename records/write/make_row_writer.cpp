/*
 * Chooses the RowWriter for settings.format (TSV, CSV, GeoJSON or GPX), each writing into out. The
 * GPX writer takes no settings, and a format value outside the enum falls back to TSV.
 */
#include "records/write/csv_writer.h"
#include "records/write/geojson_writer.h"
#include "records/write/gpx_row_writer.h"
#include "records/write/row_writer.h"

namespace gridwise::records {

std::unique_ptr<RowWriter> MakeRowWriter(OutputBuffer& out, const OutputSettings& settings) {
  switch (settings.format) {
    case OutputFormat::Tsv:
      return std::make_unique<TsvWriter>(out, settings);
    case OutputFormat::Csv:
      return std::make_unique<CsvWriter>(out, settings);
    case OutputFormat::GeoJson:
      return std::make_unique<GeoJsonWriter>(out, settings);
    case OutputFormat::Gpx:
      return std::make_unique<GpxRowWriter>(out);
  }
  return std::make_unique<TsvWriter>(out, settings);
}

}  // namespace gridwise::records

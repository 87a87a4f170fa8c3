#pragma once
// The chart map pictures laid over the eye in manual analysis: map/right<code><sex>.png and
// map/left<code><sex>.png, drawn from the program's own ring and sector tables.
#include <QImage>
#include <QString>

struct ZoneTable;

// One map: square, transparent outside the iris, the rings tinted and the zones named (names
// from the table where they fit, numbers elsewhere; numbers only without a table).
QImage DrawChartMap(int size, bool rightEye, bool male, const ZoneTable* names);

// The eight maps of the E and S chart codes, named from the English and the Chinese table (by
// number where a table is missing); false when one cannot be written.
bool WriteChartMaps(const ZoneTable& english, const ZoneTable* chinese, const QString& mapFolder);

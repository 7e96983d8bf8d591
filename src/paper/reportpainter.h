#pragma once

#include "data/dailyreport.h"

class QPagedPaintDevice;

// Draws a day's logbook on A4 landscape pages: heading, the entries, the changes, who signed
// in, the totals and the signature lines, "Halaman x dari y" and the journal head on every
// page. Needs only Qt GUI, so the admin tool draws into a PDF file and the program into the
// printer of its print preview with the same code.
namespace ReportPainter {

// A4 landscape with the margins the pages are laid out for.
void preparePage(QPagedPaintDevice& device);

// Draws content onto device, from its first page on, and returns the number of pages; 0 when
// the device could not be drawn on.
int paint(const DailyReport::Content& content, QPagedPaintDevice& device);

} // namespace ReportPainter

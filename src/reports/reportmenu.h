#pragma once

class QMainWindow;
class QMenu;

// The "Laporan" menu of the main window: the daily logbooks of the three posts and of the
// security notices, and the CSV export.
namespace ReportMenu {

// Adds the menu at the end of the window's menu bar and returns it.
QMenu* add(QMainWindow* window);

} // namespace ReportMenu

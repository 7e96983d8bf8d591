#pragma once

#include <QFont>
#include <QString>

// The windows were laid out with Windows fonts that Debian does not ship. Every window asks for
// its fonts here, so the look-alikes are chosen in one place.
namespace Fonts {

inline constexpr auto sansSerif = "MS Sans Serif";
inline constexpr auto display = "MV Boli";

// Installs the substitutions once, so that asking for "MS Sans Serif" or "MV Boli" gives the
// installed look-alike. Call after QApplication exists.
void install();

// The one font of everything whose layout names no other, menus, status bar, message boxes
// and tool tips included: "MS Sans Serif" 8.25 pt.
QFont program();

// Makes program() the font of the whole application. Call after QApplication exists.
void useProgramFont();

// A font of the given family and point size (8.25, 9.75, 17.25, 22.5 are used), bold or not.
QFont font(const QString& family, qreal pointSize, bool bold = false);

} // namespace Fonts

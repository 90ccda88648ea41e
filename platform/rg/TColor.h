#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the forms state them: Delphi TColor values, $00BBGGRR (blue in
// the high byte), or a system colour $80000000 + the Windows colour index.

constexpr quint32 clBlack = 0x000000;
constexpr quint32 clWhite = 0xFFFFFF;
constexpr quint32 clRed = 0x0000FF;
constexpr quint32 clBlue = 0xFF0000;
constexpr quint32 clNavy = 0x800000;
constexpr quint32 clGray = 0x808080;
constexpr quint32 clSilver = 0xC0C0C0;

constexpr quint32 clWindow = 0x80000005;
constexpr quint32 clWindowText = 0x80000008;
constexpr quint32 clHighlight = 0x8000000D;
constexpr quint32 clHighlightText = 0x8000000E;
constexpr quint32 clBtnFace = 0x8000000F;
constexpr quint32 clBtnShadow = 0x80000010;
constexpr quint32 clGrayText = 0x80000011;
constexpr quint32 clInfoText = 0x80000017;
constexpr quint32 clInfoBk = 0x80000018;

// System colours resolve to the Windows defaults (not to the Qt palette), so
// a colour reads the same on every machine; an unknown system index gives
// black.
QColor fromTColor(quint32 bgr);

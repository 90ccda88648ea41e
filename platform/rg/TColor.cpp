/*
 * Turns a Delphi colour number into a QColor. The top bit selects a fixed table of system colours;
 * otherwise the bytes are unpacked from the lowest up as red, green and blue, so 0x800000 gives
 * (0, 0, 128).
 */
#include "TColor.h"

QColor fromTColor(quint32 bgr)
{
    if (bgr & 0x80000000u) {
        switch (bgr) {
        case clWindow: return QColor(255, 255, 255);
        case clWindowText: return QColor(0, 0, 0);
        case clHighlight: return QColor(0, 120, 215);
        case clHighlightText: return QColor(255, 255, 255);
        case clBtnFace: return QColor(240, 240, 240);
        case clBtnShadow: return QColor(160, 160, 160);
        case clGrayText: return QColor(109, 109, 109);
        case clInfoText: return QColor(0, 0, 0);
        case clInfoBk: return QColor(255, 255, 225);
        default: return QColor(0, 0, 0);
        }
    }
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

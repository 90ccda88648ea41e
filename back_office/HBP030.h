#pragma once
#include "ZZP010.h"
#include <QStringList>

// The golf operations team's daily work report ("일일 업무보고서"): one A4
// page drawn in one detail band of lines, boxes and labels, in millimetres
// (margins top 15, bottom 10, left 10, right 15). The list frame of the base
// (title box, condition line, page footer) does not print. The screen fills
// every label before prepare(); the sheet is one record, so the detail band
// prints once.
class TfrmHBP030 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHBP030(QObject* parent = nullptr);
    ~TfrmHBP030() override;

    // The staff cells: qrl01..qrl06 ("총  원"), qrl11..qrl16 ("사  고"),
    // qrl21..qrl26 ("현재원"); row 0..2, column 0..5 (정직 .. 사고내용).
    ReportLabel& StaffLabel(int row, int column);
    // qrlWeather1..4 beside "맑음", "흐림", "비", "눈".
    static const QStringList& WeatherWords();
    ReportLabel& WeatherLabel(int index);

    // The label names the database fills, for clearing and for tests.
    static const QStringList& FigureLabels();

    // The fixed-pitch font of the protocol-guest memos: its Hangul is twice
    // as wide as its Latin letters, as the byte-padded lines need.
    static ReportFont GuestLineFont();
};

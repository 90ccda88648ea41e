#pragma once
#include "ZZP010.h"

// Golf print layouts, portrait: a taller title band with three condition
// lines, and the column header, detail and summary bands that derived
// layouts fill with their column titles, field labels and sums.
class TfrmHZP000 : public TfrmZZP010 {
    Q_OBJECT
public:
    explicit TfrmHZP000(QObject* parent = nullptr);
    ~TfrmHZP000() override;
};

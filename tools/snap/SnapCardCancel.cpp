// Pictures of the CardCancel forms for golf-snap, filled from the demo database.
#include "FormCatalog.h"

#include "FormSupport.h"
#include "HZH110.h"

void registerSnapCardCancel()
{
    // Without a bill: shown, it lists nothing and asks the terminal nothing
    // (a picture must never cancel a demo approval).
    FormCatalog::addWidget(QStringLiteral("TfrmHZH110"), [] { return createForm<TfrmHZH110>(); });
}

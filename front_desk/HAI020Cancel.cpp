#include "HAI020.h"

void TfrmHAI020::SetupCancel()
{
}

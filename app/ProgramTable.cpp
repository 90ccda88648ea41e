/*
 * Fills ProgramRegistry with the 64 golf screens, one line for each code. A line stores a factory
 * and builds nothing; the screen comes into being when TfrmH0Main::createProgram() passes a chosen
 * code to ProgramRegistry::create(). The call has to come before the main window opens programs,
 * and main() makes it before runStartup(). The order of the lines has no effect, because the table
 * is a hash and lookups go by the whole code.
 */
#include "FormSupport.h"
#include "HAI010.h"
#include "HAI020.h"
#include "HAI030.h"
#include "HAI040.h"
#include "HAS030.h"
#include "HAS050.h"
#include "HAS060.h"
#include "HAS070.h"
#include "HAS071.h"
#include "HAS072.h"
#include "HAS080.h"
#include "HAS090.h"
#include "HAS100.h"
#include "HAS110.h"
#include "HAS120.h"
#include "HAS130.h"
#include "HCI010.h"
#include "HCI020.h"
#include "HCI030.h"
#include "HCI040.h"
#include "HCI050.h"
#include "HCI060.h"
#include "HCS070.h"
#include "HCS080.h"
#include "HCS090.h"
#include "HCS100.h"
#include "HCS110.h"
#include "HCS120.h"
#include "HDI010.h"
#include "HDI020.h"
#include "HDI030.h"
#include "HDS040.h"
#include "HDS050.h"
#include "HDS060.h"
#include "HDS070.h"
#include "HDS080.h"
#include "HDS090.h"
#include "HES010.h"
#include "HES020.h"
#include "HES030.h"
#include "HES040.h"
#include "HFI010.h"
#include "HGI010.h"
#include "HGS020.h"
#include "HHS010.h"
#include "HHS020.h"
#include "HHS030.h"
#include "HHS040.h"
#include "HHS050.h"
#include "HHS051.h"
#include "HHS060.h"
#include "HHS070.h"
#include "HHS071.h"
#include "HHS210.h"
#include "HHS260.h"
#include "HHS270.h"
#include "HID010.h"
#include "HID020.h"
#include "HID030.h"
#include "HXS010.h"
#include "HBI010.h"
#include "HBS030.h"
#include "HBS020.h"
#include "HBS040.h"
#include "ProgramRegistry.h"

// The golf program codes and their screens.
//
// Adding a screen: include its header and add one line here, e.g.
//
//     ProgramRegistry::registerProgram("HAI010", [] { return createForm<TfrmHAI010>(); });
//
// (createForm from framework/FormSupport.h). Codes compare exactly, case
// included; the main window hosts the returned screen on a new tab, and the
// tab shows the menu's program name, not the screen's caption. A code not
// listed opens nothing (no tab, no message).
void registerGolfPrograms()
{
    // In each line the class is "Tfrm" followed by the code, so HAI010 pairs with TfrmHAI010. The
    // compiler checks that the class exists but not that the code matches it: a copied line with
    // one half unchanged still builds and opens the wrong screen. The application test finds such
    // a slip for codes in the demo's menu, by comparing the opened screen's object name with "frm"
    // plus the code.
    ProgramRegistry::registerProgram("HAI010", [] { return createForm<TfrmHAI010>(); });
    ProgramRegistry::registerProgram("HAI020", [] { return createForm<TfrmHAI020>(); });
    ProgramRegistry::registerProgram("HAI030", [] { return createForm<TfrmHAI030>(); });
    ProgramRegistry::registerProgram("HAI040", [] { return createForm<TfrmHAI040>(); });
    // The third letter is part of the code: HAI030 above and HAS030 here are two screens with the
    // same number. Numbers may have gaps; HAS040 is not listed, so create() returns nullptr for
    // it.
    ProgramRegistry::registerProgram("HAS030", [] { return createForm<TfrmHAS030>(); });
    ProgramRegistry::registerProgram("HAS050", [] { return createForm<TfrmHAS050>(); });
    ProgramRegistry::registerProgram("HAS060", [] { return createForm<TfrmHAS060>(); });
    ProgramRegistry::registerProgram("HAS070", [] { return createForm<TfrmHAS070>(); });
    // HAS070, HAS071 and HAS072 are three separate entries. A lookup does not fall back from one
    // number to a neighbouring one.
    ProgramRegistry::registerProgram("HAS071", [] { return createForm<TfrmHAS071>(); });
    ProgramRegistry::registerProgram("HAS072", [] { return createForm<TfrmHAS072>(); });
    ProgramRegistry::registerProgram("HAS080", [] { return createForm<TfrmHAS080>(); });
    ProgramRegistry::registerProgram("HAS090", [] { return createForm<TfrmHAS090>(); });
    ProgramRegistry::registerProgram("HAS100", [] { return createForm<TfrmHAS100>(); });
    ProgramRegistry::registerProgram("HAS110", [] { return createForm<TfrmHAS110>(); });
    ProgramRegistry::registerProgram("HAS120", [] { return createForm<TfrmHAS120>(); });
    ProgramRegistry::registerProgram("HAS130", [] { return createForm<TfrmHAS130>(); });
    // The lambdas capture nothing, so calling create() twice for one code runs createForm twice,
    // with no state shared through this table.
    ProgramRegistry::registerProgram("HCI010", [] { return createForm<TfrmHCI010>(); });
    ProgramRegistry::registerProgram("HCI020", [] { return createForm<TfrmHCI020>(); });
    ProgramRegistry::registerProgram("HCI030", [] { return createForm<TfrmHCI030>(); });
    ProgramRegistry::registerProgram("HCI040", [] { return createForm<TfrmHCI040>(); });
    ProgramRegistry::registerProgram("HCI050", [] { return createForm<TfrmHCI050>(); });
    ProgramRegistry::registerProgram("HCI060", [] { return createForm<TfrmHCI060>(); });
    // The numbers run on from the HCI codes: HCI060 is followed by HCS070, and there is no HCS010
    // to HCS060.
    ProgramRegistry::registerProgram("HCS070", [] { return createForm<TfrmHCS070>(); });
    ProgramRegistry::registerProgram("HCS080", [] { return createForm<TfrmHCS080>(); });
    ProgramRegistry::registerProgram("HCS090", [] { return createForm<TfrmHCS090>(); });
    ProgramRegistry::registerProgram("HCS100", [] { return createForm<TfrmHCS100>(); });
    ProgramRegistry::registerProgram("HCS110", [] { return createForm<TfrmHCS110>(); });
    ProgramRegistry::registerProgram("HCS120", [] { return createForm<TfrmHCS120>(); });
    ProgramRegistry::registerProgram("HDI010", [] { return createForm<TfrmHDI010>(); });
    ProgramRegistry::registerProgram("HDI020", [] { return createForm<TfrmHDI020>(); });
    ProgramRegistry::registerProgram("HDI030", [] { return createForm<TfrmHDI030>(); });
    // Here too the numbers run on, from HDI030 to HDS040.
    ProgramRegistry::registerProgram("HDS040", [] { return createForm<TfrmHDS040>(); });
    ProgramRegistry::registerProgram("HDS050", [] { return createForm<TfrmHDS050>(); });
    ProgramRegistry::registerProgram("HDS060", [] { return createForm<TfrmHDS060>(); });
    ProgramRegistry::registerProgram("HDS070", [] { return createForm<TfrmHDS070>(); });
    ProgramRegistry::registerProgram("HDS080", [] { return createForm<TfrmHDS080>(); });
    ProgramRegistry::registerProgram("HDS090", [] { return createForm<TfrmHDS090>(); });
    // The class must be complete here, because its pointer is converted to the QWidget pointer of
    // the factory type. A forward declaration in place of the header does not compile.
    ProgramRegistry::registerProgram("HES010", [] { return createForm<TfrmHES010>(); });
    ProgramRegistry::registerProgram("HES020", [] { return createForm<TfrmHES020>(); });
    ProgramRegistry::registerProgram("HES030", [] { return createForm<TfrmHES030>(); });
    ProgramRegistry::registerProgram("HES040", [] { return createForm<TfrmHES040>(); });
    ProgramRegistry::registerProgram("HFI010", [] { return createForm<TfrmHFI010>(); });
    ProgramRegistry::registerProgram("HGI010", [] { return createForm<TfrmHGI010>(); });
    ProgramRegistry::registerProgram("HGS020", [] { return createForm<TfrmHGS020>(); });
    ProgramRegistry::registerProgram("HHS010", [] { return createForm<TfrmHHS010>(); });
    ProgramRegistry::registerProgram("HHS020", [] { return createForm<TfrmHHS020>(); });
    ProgramRegistry::registerProgram("HHS030", [] { return createForm<TfrmHHS030>(); });
    ProgramRegistry::registerProgram("HHS040", [] { return createForm<TfrmHHS040>(); });
    ProgramRegistry::registerProgram("HHS050", [] { return createForm<TfrmHHS050>(); });
    // HHS050 and HHS051, like HHS070 and HHS071 below, are screens of their own, each with its own
    // header.
    ProgramRegistry::registerProgram("HHS051", [] { return createForm<TfrmHHS051>(); });
    ProgramRegistry::registerProgram("HHS060", [] { return createForm<TfrmHHS060>(); });
    ProgramRegistry::registerProgram("HHS070", [] { return createForm<TfrmHHS070>(); });
    ProgramRegistry::registerProgram("HHS071", [] { return createForm<TfrmHHS071>(); });
    // The HHS numbers jump from 071 to 210; codes in between open nothing.
    ProgramRegistry::registerProgram("HHS210", [] { return createForm<TfrmHHS210>(); });
    ProgramRegistry::registerProgram("HHS260", [] { return createForm<TfrmHHS260>(); });
    ProgramRegistry::registerProgram("HHS270", [] { return createForm<TfrmHHS270>(); });
    // The code is a plain literal that becomes a QString key, so a mistyped code compiles and is
    // simply not found under the right one.
    ProgramRegistry::registerProgram("HID010", [] { return createForm<TfrmHID010>(); });
    ProgramRegistry::registerProgram("HID020", [] { return createForm<TfrmHID020>(); });
    ProgramRegistry::registerProgram("HID030", [] { return createForm<TfrmHID030>(); });
    ProgramRegistry::registerProgram("HXS010", [] { return createForm<TfrmHXS010>(); });
    ProgramRegistry::registerProgram("HBI010", [] { return createForm<TfrmHBI010>(); });
    // HBS030 stands before HBS020, which changes nothing. What matters is that a code appears
    // once: with two lines for one code the later would win without a message.
    ProgramRegistry::registerProgram("HBS030", [] { return createForm<TfrmHBS030>(); });
    ProgramRegistry::registerProgram("HBS020", [] { return createForm<TfrmHBS020>(); });
    // After a new line, the test that opens the demo's menu tries the screen as well, provided
    // resort_db::golfPrograms() lists the code. A listed program without a line here is passed
    // over by that test and does not fail it.
    ProgramRegistry::registerProgram("HBS040", [] { return createForm<TfrmHBS040>(); });
}

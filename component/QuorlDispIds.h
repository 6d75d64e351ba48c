/* Dispatch identifiers of the events of _IQuorlCtrlEvents. Read by VemraQuorl.idl for its
   [id()] numbers and by the code that fires or receives the events. */
#pragma once

#define DISPID_ONSWIPEIMAGE 8
#define DISPID_ONFEATUREREADY 9
#define DISPID_ONTEMPLATEREADY 10

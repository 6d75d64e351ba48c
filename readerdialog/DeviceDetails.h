#pragma once
// The block a main dialog logs about a reader it has just opened.
#include "VemraQuorl.h"
#include "classlib/Bstr.h"
#include "classlib/String.h"
#include "readerdialog/ComponentText.h"

// The program's texts of the block: the separator that opens and closes it, its heading,
// and the formats of its lines ("%s" for the serial number and the identifier, "%d" for
// the product and vendor numbers and the device code).
template <class C> struct DeviceDetailTexts
{
    const C* separator;
    const C* heading;
    const C* serialNumber;
    const C* deviceId;
    const C* pid;
    const C* vid;
    const C* deviceCode;
};

// Logs the separator, the heading, the serial number, the identifier, the product and
// vendor numbers and the device code (after the two query values, which are read and
// never shown), and the separator. `line` is the scratch string the lines are formatted in;
// `append` appends a text to the log.
template <class C, class Append>
void LogDeviceDetails(IQuorlCtrl& ctrl, const DeviceDetailTexts<C>& texts, CStringT<C>& line, Append&& append)
{
    append(texts.separator);
    append(texts.heading);

    CComBSTR serial;
    ctrl.GetSerialNumber(&serial);
    line.Format(texts.serialNumber, ComponentText<C>(serial).GetString());
    append(line);

    CComBSTR deviceId;
    ctrl.GetDeviceId(&deviceId);
    line.Format(texts.deviceId, ComponentText<C>(deviceId).GetString());
    append(line);

    long number = 0;
    ctrl.GetPid(&number);
    line.Format(texts.pid, number);
    append(line);
    ctrl.GetVid(&number);
    line.Format(texts.vid, number);
    append(line);

    short value = 0;
    ctrl.QueryDeviceValue1(&value);
    ctrl.QueryDeviceValue2(&value);
    ctrl.GetDeviceCode(&value);
    line.Format(texts.deviceCode, value);
    append(line);

    append(texts.separator);
}

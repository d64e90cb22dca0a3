#pragma once

#include "base/core/Platform.h"

#include "services/model/ExplorerInterfaces.h"
#include "services/model/WorkerInterfaces.h"

// The checks a worker makes before it reads a request: 0 when the record can
// be served, else the code to answer without touching anything. A record is
// refused when it is missing, states a smaller size than the record the
// worker was built with (so no field past its stated size is read), lacks a
// required text or out-pointer, asks for a negative size or sets a flag bit
// the worker does not know. The data, decode, encode and attribute workers
// answer -1; the storage workers -17, and -6 for a conflict mode they do not
// know.
int CheckRequest(const CDataServiceParam* param);
int CheckRequest(const CDecodeServiceParam* param);
int CheckRequest(const CEncodeServiceParam* param);
int CheckRequest(const CAttributeServiceParam* param);
int CheckRequest(const CCreateStorageParam* param);
int CheckRequest(const CDeleteStorageParam* param);
int CheckRequest(const CRenameStorageParam* param);
int CheckRequest(const CUpdateStorageParam* param);
int CheckRequest(const CMoveStorageParam* param);

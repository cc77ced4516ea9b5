#pragma once
// Internal to the preference store: the SQLite file layer it opens its file
// through. It passes everything to the platform's own layer, except that a
// process-wide switch makes the disk misbehave the way a full disk, a
// read-only file or a read-only directory does.

#include "engine/prefs/PreferenceStore.h"

namespace kv {

using DiskFault = PreferenceStore::DiskFaultForTesting;

/// Registers the layer on first use and returns its name for sqlite3_open_v2.
const char* WriteFailureVfsName();
void SetVfsDiskFault(DiskFault fault);
DiskFault VfsDiskFault();

}  // namespace kv

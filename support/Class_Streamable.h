#pragma once

#include "platform/Persistent.h"

// A persistent object that can also carry custom data after its published
// properties when it is written to a stream.
class TStreamable : public TPersistent {
    MIRELLE_CLASS_NAME(TStreamable)

protected:
    // True only while this object's own load from a reader runs.
    bool FLoading = false;
};

#pragma once

// Regional format settings that tests pass explicitly, so no test depends on
// the machine's locale.

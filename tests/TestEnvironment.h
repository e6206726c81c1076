#pragma once

// Gives the test program fixed, private surroundings before anything reads
// them: UTC, the C.UTF-8 locale, its own empty settings and runtime folders
// (removed at exit), and no session bus, so no test depends on this machine.
void PrepareTestEnvironment();

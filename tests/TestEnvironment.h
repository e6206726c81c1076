#pragma once

// Gives the test program fixed, private surroundings before anything reads
// them: UTC, the C.UTF-8 locale and no language list, its own empty settings and runtime folders
// (removed at exit), no session bus and no sound server, so no test depends
// on this machine.
void PrepareTestEnvironment();

// The program's sound goes only to the server at `address` (a PulseAudio
// server address), and to none without one: nothing is heard on this machine.
void SoundServer(const char* address);
void NoSoundServer();

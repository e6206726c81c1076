#pragma once

class QProcess;

// Gives the test program fixed, private surroundings before anything reads
// them: UTC, the C.UTF-8 locale and no language list, its own empty settings and runtime folders
// (removed at exit), no session bus and no sound server, so no test depends
// on this machine.
void PrepareTestEnvironment();

// The program's sound goes only to the server at `address` (a PulseAudio
// server address), and to none without one: nothing is heard on this machine.
void SoundServer(const char* address);
void NoSoundServer();

// What `process` starts ends with this test program, however the program
// ends: a test killed on its way leaves no server behind it.
void EndsWithTest(QProcess& process);

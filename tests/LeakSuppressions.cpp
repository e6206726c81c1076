// Caches that the font, graphics and bus libraries keep for the life of the
// process are not leaks of ours; the leak checker reads this list at start.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n"
           "leak:libfreetype\n"
           "leak:libglib\n"
           "leak:libdbus\n"
           "leak:libatspi\n"
           "leak:libQt6DBus\n"
           "leak:libxcb\n"
           "leak:libX11\n";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

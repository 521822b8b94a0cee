/* Opens a file as Explorer opens it with a double-click, by its type as the user's own classes
   register it: the class that HKCU\Software\Classes\<extension> names, that class's open
   command, and the file's path for its %1. Windows reads those classes merged into
   HKEY_CLASSES_ROOT; Wine's own "start" looks a type up among the machine's classes alone,
   where a setup that installs for one user writes nothing.
     open-by-type.exe FILE       (FILE a Windows path; waits until the program ends) */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

/* The text of HKCU\Software\Classes\<key>'s default value into `value` (`size` bytes). */
static int userClass(const wchar_t* key, wchar_t* value, DWORD size)
{
    wchar_t path[1024];
    if (swprintf(path, 1024, L"Software\\Classes\\%ls", key) < 0)
        return 0;
    return RegGetValueW(HKEY_CURRENT_USER, path, NULL, RRF_RT_REG_SZ, NULL, value, &size) ==
           ERROR_SUCCESS;
}

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fwprintf(stderr, L"usage: open-by-type FILE\n");
        return 2;
    }
    const wchar_t* file = argv[1];
    const wchar_t* extension = wcsrchr(file, L'.');
    wchar_t type[256];
    wchar_t key[1024];
    wchar_t command[2048];
    if (!extension || !userClass(extension, type, sizeof type)) {
        fwprintf(stderr, L"open-by-type: no type of the user's for %ls\n", file);
        return 1;
    }
    if (swprintf(key, 1024, L"%ls\\shell\\open\\command", type) < 0 ||
        !userClass(key, command, sizeof command)) {
        fwprintf(stderr, L"open-by-type: %ls has no open command\n", type);
        return 1;
    }
    wchar_t* placeholder = wcsstr(command, L"%1");
    if (!placeholder) {
        fwprintf(stderr, L"open-by-type: the open command of %ls takes no file\n", type);
        return 1;
    }
    *placeholder = L'\0';
    wchar_t line[4096];
    if (swprintf(line, 4096, L"%ls%ls%ls", command, file, placeholder + 2) < 0)
        return 1;
    STARTUPINFOW startup;
    ZeroMemory(&startup, sizeof startup);
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)) {
        fwprintf(stderr, L"open-by-type: cannot run %ls\n", line);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return (int)status;
}

/* Writes the Windows clipboard's text to standard output as UTF-8, byte for byte: the
   end-to-end test reads through it what a Windows program pasting would get, CR LF and all
   (Wine's bridge to the X clipboard turns CR LF into LF). */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void)
{
    if (!OpenClipboard(NULL))
        return 1;
    HANDLE handle = GetClipboardData(CF_UNICODETEXT);
    const wchar_t* text = handle ? GlobalLock(handle) : NULL;
    if (!text) {
        CloseClipboard();
        return 2;
    }
    int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
    char* bytes = malloc(size > 0 ? size : 1);
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, size, NULL, NULL);
    GlobalUnlock(handle);
    CloseClipboard();
    _setmode(_fileno(stdout), _O_BINARY);
    if (size > 1)
        fwrite(bytes, 1, size - 1, stdout);
    free(bytes);
    return 0;
}

/* Asks Windows whether it trusts each file's Authenticode signature, as SmartScreen, AppLocker
 * and WDAC do (WinVerifyTrust, without revocation checks, which need a network):
 *   verifytrust [--trust CA.der] FILE...
 * prints one line a file: its path and WinVerifyTrust's result in hexadecimal (0: trusted).
 * --trust first adds a certificate to the current user's trusted roots, as IT staff deploy a
 * school's own CA by Group Policy. */

#include <windows.h>

#include <softpub.h>
#include <stdio.h>
#include <wincrypt.h>
#include <wintrust.h>

static int trust(const wchar_t* path)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    BYTE der[16384];
    DWORD size = 0;
    const BOOL read = ReadFile(file, der, sizeof der, &size, NULL);
    CloseHandle(file);
    if (!read)
        return 0;
    HCERTSTORE root = CertOpenSystemStoreW(0, L"ROOT");
    if (!root)
        return 0;
    const BOOL added = CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, der, size,
                                                        CERT_STORE_ADD_REPLACE_EXISTING, NULL);
    CertCloseStore(root, 0);
    return added;
}

int wmain(int argc, wchar_t* argv[])
{
    int first = 1;
    if (argc >= 3 && wcscmp(argv[1], L"--trust") == 0) {
        if (!trust(argv[2])) {
            fwprintf(stderr, L"cannot trust %ls\n", argv[2]);
            return 2;
        }
        first = 3;
    }
    for (int i = first; i < argc; ++i) {
        WINTRUST_FILE_INFO info;
        ZeroMemory(&info, sizeof info);
        info.cbStruct = sizeof info;
        info.pcwszFilePath = argv[i];
        WINTRUST_DATA data;
        ZeroMemory(&data, sizeof data);
        data.cbStruct = sizeof data;
        data.dwUIChoice = WTD_UI_NONE;
        data.fdwRevocationChecks = WTD_REVOKE_NONE;
        data.dwUnionChoice = WTD_CHOICE_FILE;
        data.pFile = &info;
        data.dwStateAction = WTD_STATEACTION_VERIFY;
        data.dwProvFlags = WTD_CACHE_ONLY_URL_RETRIEVAL;
        GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
        const LONG result = WinVerifyTrust(NULL, &action, &data);
        data.dwStateAction = WTD_STATEACTION_CLOSE;
        WinVerifyTrust(NULL, &action, &data);
        wprintf(L"%ls %08lx\n", argv[i], (unsigned long)result);
    }
    return 0;
}

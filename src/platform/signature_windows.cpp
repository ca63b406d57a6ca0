/*
 * Asks WinVerifyTrust about a program's signature and, if the verdict is good, reads the leaf
 * certificate's display name from the provider's own state. That state lasts from the verify call
 * to the close call, which share one WINTRUST_DATA, so the name has to be taken in between.
 */
#include "platform/signature.h"
#include "platform/system_windows.h"

// These need <windows.h> before them.
#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace quilora {
namespace {

// An invalid window handle tells the provider that no user is there to be asked.
LONG ask_trust_provider(WINTRUST_DATA& question, DWORD state_action) {
    GUID authenticode = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    question.dwStateAction = state_action;
    return WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &authenticode, &question);
}

// Wine's verdict, unlike Windows's, lets through a chain whose issuer is missing.
bool reaches_trusted_root(const CRYPT_PROVIDER_SGNR& signer) {
    constexpr DWORD UNROOTED = CERT_TRUST_IS_PARTIAL_CHAIN | CERT_TRUST_IS_UNTRUSTED_ROOT;
    return signer.pChainContext && !(signer.pChainContext->TrustStatus.dwErrorStatus & UNROOTED);
}

// From the very chain that was verified, not from whatever certificates the file carries.
std::optional<std::string> get_signer_name(HANDLE verification) {
    CRYPT_PROVIDER_DATA* data = WTHelperProvDataFromStateData(verification);
    CRYPT_PROVIDER_SGNR* signer =
        data ? WTHelperGetProvSignerFromChain(data, 0, FALSE, 0) : nullptr;
    const CRYPT_PROVIDER_CERT* leaf = signer ? WTHelperGetProvCertFromChain(signer, 0) : nullptr;
    // Element 0 of the chain is the signer's own certificate. A null at any step above ends here,
    // without a name.
    if (!leaf || !reaches_trusted_root(*signer)) return std::nullopt;

    const auto copy_name = [&](wchar_t* buffer, DWORD size) {
        return CertGetNameStringW(leaf->pCert, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, nullptr, buffer,
                                  size);
    };
    // Both counts include the final null.
    std::wstring name(copy_name(nullptr, 0), L'\0');
    // For "Abc" the first call counts 4 and the second returns 4 again, so the resize to 3 drops
    // the null.
    name.resize(copy_name(name.data(), static_cast<DWORD>(name.size())) - 1);
    return windows::narrow(name);
}

}  // namespace

std::optional<std::string> get_verified_signer(const Path& program) {
    WINTRUST_FILE_INFO file{.cbStruct = sizeof file, .pcwszFilePath = program.c_str()};
    WINTRUST_DATA question{.cbStruct = sizeof question,
                           .dwUIChoice = WTD_UI_NONE,
                           .fdwRevocationChecks = WTD_REVOKE_WHOLECHAIN,
                           .dwUnionChoice = WTD_CHOICE_FILE,
                           .dwProvFlags = WTD_REVOCATION_CHECK_CHAIN_EXCLUDE_ROOT};
    question.pFile = &file;

    std::optional<std::string> signer;
    if (ask_trust_provider(question, WTD_STATEACTION_VERIFY) == ERROR_SUCCESS) {
        signer = get_signer_name(question.hWVTStateData);
    }
    // Needed after a failed check too, since verifying allocates state that this call releases.
    ask_trust_provider(question, WTD_STATEACTION_CLOSE);
    return signer;
}

}  // namespace quilora

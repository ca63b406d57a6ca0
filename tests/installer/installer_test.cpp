#include "ai/ollama_install.h"
#include "platform/signature.h"
#include "platform/stand_in.h"

namespace quilora::test {
namespace {

// The installer is an unsigned program that notes its first argument.
class Installer : public WithStandIn {
protected:
    // The error, if any.
    std::string run_signed_by(const std::optional<std::string>& signer) {
        place_installer();
        const Result<void> result = run_ollama_installer(installer, signer);
        return result ? "" : result.error().text;
    }

    void place_installer() {
        std::filesystem::create_directories(installer.parent_path());
        // Copying only when it is absent lets a test place the file early to read its signature,
        // and lets run_signed_by put it back after each deletion.
        if (!exists(installer)) std::filesystem::copy_file(stand_in("").program, installer);
    }

    const Path installer = sandbox.root() / "descarga" / "OllamaSetup.exe";
    const Path first_argument = sandbox.data("opened");
};

TEST_F(Installer, OneThatOllamaDidNotSignIsDeletedAndNeverRun) {
    place_installer();
    // The last name begins with Ollama, so a check of the prefix alone would wrongly accept it.
    const std::optional<std::string> signers[] = {get_verified_signer(installer), "Otro Inc.",
                                                  "Ollama Downloads LLC"};
    EXPECT_EQ(signers[0], std::nullopt);
    for (const auto& signer : signers) {
        EXPECT_EQ(run_signed_by(signer),
                  "el instalador de Ollama no trae una firma válida; descárgalo de ollama.com");
        EXPECT_FALSE(exists(installer.parent_path()));
        EXPECT_FALSE(exists(first_argument));
    }
}

TEST_F(Installer, AGenuineOneRunsSilentlyAndIsDeleted) {
    EXPECT_EQ(run_signed_by("Ollama Inc."), "");
    EXPECT_EQ(sandbox.read(first_argument), "/VERYSILENT");
    EXPECT_FALSE(exists(installer.parent_path()));
}

TEST_F(Installer, AGenuineOneThatFailsStaysForTheUser) {
    // It fails when it cannot leave its note.
    sandbox.write(first_argument / "estorbo", "");
    // The folder made above sits at the note's own path, so the program cannot write a file there.
    // The installer has to stay because the message sends the user to open it.
    EXPECT_EQ(run_signed_by("Ollama Inc."),
              "el instalador de Ollama no terminó; ábrelo a mano desde tu carpeta temporal");
    EXPECT_TRUE(exists(installer));
}

}  // namespace
}  // namespace quilora::test

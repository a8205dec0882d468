#include "platform/textfile/registry_store.h"

#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::textfile {
namespace {

const std::string kFonts = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

class RegistryStoreTest : public ::testing::Test {
protected:
    std::filesystem::path folder = test_support::ScratchFolderOfThisTest("platform_registry");
    std::filesystem::path file = folder / "sub" / "registry.ini";
};

TEST_F(RegistryStoreTest, ValuesSurviveASaveAndLoadWithTheirKeysAndOrder)
{
    RegistryStore store(file);
    ASSERT_TRUE(store.Load());  // no file yet: empty
    ASSERT_TRUE(store.Write(kFonts, "Courier Kiv (TrueType)", "Courkiv.ttf"));
    ASSERT_TRUE(store.Write(kFonts, "Small Fonts", "Smallet.fon"));
    ASSERT_TRUE(store.Write("HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", "857", "c_857.nls"));
    ASSERT_TRUE(store.Save());

    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Values(kFonts), (std::vector<RegistryStore::Value>{{"Courier Kiv (TrueType)", "Courkiv.ttf"},
                                                                        {"Small Fonts", "Smallet.fon"}}));
    EXPECT_EQ(again.Read("hkey_local_machine\\system\\currentcontrolset\\control\\nls\\codepage", "857"), "c_857.nls");
}

TEST_F(RegistryStoreTest, NamesCompareWithoutLetterCaseAndDeleteSaysWhetherTheValueWasThere)
{
    RegistryStore store(file);
    store.Write(kFonts, "RomanKIV (TrueType)", "RomanKIV.ttf");
    store.Write(kFonts, "romankiv (truetype)", "Other.ttf");
    EXPECT_EQ(store.Values(kFonts).size(), 1u);
    EXPECT_EQ(store.Read(kFonts, "ROMANKIV (TRUETYPE)"), "Other.ttf");
    EXPECT_TRUE(store.Delete(kFonts, "RomanKIV (TrueType)"));
    EXPECT_FALSE(store.Delete(kFonts, "RomanKIV (TrueType)"));
    EXPECT_FALSE(store.Read(kFonts, "RomanKIV (TrueType)"));
}

TEST_F(RegistryStoreTest, RefusesNamesAndDataThatTheFileCannotHold)
{
    RegistryStore store(file);
    EXPECT_FALSE(store.Write(kFonts, "", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a=b", "x"));
    EXPECT_FALSE(store.Write(kFonts, "[a]", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a\nb", "x"));
    EXPECT_FALSE(store.Write(kFonts, "a", "x\ny"));
    EXPECT_TRUE(store.Write(kFonts, "a", "x=y"));  // "=" in data reads back whole
    ASSERT_TRUE(store.Save());
    RegistryStore again(file);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Read(kFonts, "a"), "x=y");
    EXPECT_EQ(again.Values(kFonts).size(), 1u);
}

TEST_F(RegistryStoreTest, DamagedLinesArePassedOverAndTheRestIsRead)
{
    test_support::WriteBytes(folder / "damaged.ini", "orphan=1\r\n[" + kFonts + "]\r\nno equals sign\r\n=no name\r\nA=a.ttf\r\n");
    RegistryStore store(folder / "damaged.ini");
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.Values(kFonts), (std::vector<RegistryStore::Value>{{"A", "a.ttf"}}));
}

TEST(RegistryStoreFile, LivesInTheUserConfigurationFolder)
{
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
    EXPECT_EQ(RegistryStore::DefaultFile(), std::filesystem::path("/tmp/cfg/KIVORA/registry.ini"));
    if (old)
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace platform::textfile

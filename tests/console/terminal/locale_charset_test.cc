#include "console/terminal/locale_charset.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/pseudo_terminal.h"

namespace quantoramics {

namespace {

TEST(LocaleCharsetTest, TellsAUtf8CodesetInAnySpelling) {
  const struct {
    const char* name;
    bool utf8;
  } cases[] = {
      {"de_DE.UTF-8", true},
      {"de_DE.utf8", true},
      {"en_US.Utf_8", true},
      {"sr_RS.UTF-8@latin", true},
      {"C.UTF-8", true},
      {"UTF-8", true},  // a codeset alone, as some systems set LC_CTYPE
      {"utf8", true},
      {"", false},
      {"C", false},
      {"POSIX", false},
      {"de_DE", false},
      {"de_DE.ISO-8859-1", false},
      {"de_DE@euro", false},
      {"de_DE@utf8", false},  // a modifier, not the codeset
      {"de_DE.UTF-16", false},
      {"de_DE.UTF-8x", false},
      {"ja_JP.eucJP", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LocaleNameIsUtf8(c.name), c.utf8);
  }
}

// Sets each variable to its value, or removes it where it has none.
void SetLocaleVariables(const std::optional<std::string>& all,
                        const std::optional<std::string>& ctype,
                        const std::optional<std::string>& lang) {
  const struct {
    const char* name;
    const std::optional<std::string>& value;
  } variables[] = {{"LC_ALL", all}, {"LC_CTYPE", ctype}, {"LANG", lang}};
  for (const auto& variable : variables) {
    if (variable.value) {
      setenv(variable.name, variable.value->c_str(), 1);
    } else {
      unsetenv(variable.name);
    }
  }
}

TEST(LocaleCharsetTest, TakesTheFirstOfLcAllLcCtypeAndLangThatIsSetAndNotEmpty) {
  const struct {
    std::optional<std::string> all, ctype, lang;
    std::string name;
  } cases[] = {
      {"C", "de_DE.UTF-8", "fr_FR.UTF-8", "C"},
      {std::nullopt, "de_DE.UTF-8", "C", "de_DE.UTF-8"},
      {std::nullopt, std::nullopt, "fr_FR.UTF-8", "fr_FR.UTF-8"},
      {"", "", "fr_FR.UTF-8", "fr_FR.UTF-8"},  // empty counts as not set
      {"", "de_DE.ISO-8859-1", "fr_FR.UTF-8", "de_DE.ISO-8859-1"},
      {std::nullopt, std::nullopt, std::nullopt, ""},
  };
  const auto value_of = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const std::optional<std::string> saved[] = {value_of("LC_ALL"), value_of("LC_CTYPE"),
                                              value_of("LANG")};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetLocaleVariables(c.all, c.ctype, c.lang);
    EXPECT_EQ(CharacterLocaleName(), c.name);
  }
  SetLocaleVariables(saved[0], saved[1], saved[2]);
}

// An empty folder of its own, removed when this is destroyed: as LOCPATH,
// where the C library looks for locales instead of the system's, it makes
// every locale but the built-in C and POSIX one that is not installed.
class EmptyFolder {
 public:
  EmptyFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quantoramics-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~EmptyFolder() {
    if (!path_.empty()) std::filesystem::remove(path_);
  }
  EmptyFolder(const EmptyFolder&) = delete;
  EmptyFolder& operator=(const EmptyFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The title box's top left corner and first rule cell, as UTF-8 and as
// their ASCII stand-ins.
constexpr char kUtf8Corner[] = "\xe2\x95\x94\xe2\x95\x90";
constexpr char kAsciiCorner[] = "+=";

TEST(LocaleCharsetTest, DrawsTheTitleBoxInUtf8WhereTheEnvironmentNamesAUtf8LocaleNotInstalled) {
  const EmptyFolder no_locales;
  ASSERT_FALSE(no_locales.path().empty());
  using Variable = std::optional<std::string>;
  const struct {
    Variable all, ctype, lang;
    bool utf8;
  } cases[] = {
      {std::nullopt, std::nullopt, "de_DE.UTF-8", true},
      {"", "", "de_DE.utf8", true},
      {std::nullopt, "UTF-8", "C", true},
      // The environment is not UTF-8: an installed locale that is not, or an
      // uninstalled one whose codeset is another.
      {"C", std::nullopt, "de_DE.UTF-8", false},
      {std::nullopt, std::nullopt, "de_DE.ISO-8859-1", false},
      {std::nullopt, std::nullopt, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.all.value_or("-") + " " + c.ctype.value_or("-") + " " + c.lang.value_or("-"));
    PseudoTerminalOptions options;
    options.environment = {{"TERM", "xterm-256color"},
                           {"LOCPATH", no_locales.path()},
                           {"LC_ALL", c.all},
                           {"LC_CTYPE", c.ctype},
                           {"LANG", c.lang}};
    PseudoTerminalRun run(QUANTORAMICS_PROGRAM, options);
    ASSERT_TRUE(run.started());
    ASSERT_TRUE(run.ReadUntil("Hit letter of choice")) << run.output();
    const std::string& screen = run.output();
    EXPECT_EQ(screen.find(kUtf8Corner) != std::string::npos, c.utf8) << screen;
    EXPECT_EQ(screen.find(kAsciiCorner) != std::string::npos, !c.utf8) << screen;
  }
}

}  // namespace

}  // namespace quantoramics

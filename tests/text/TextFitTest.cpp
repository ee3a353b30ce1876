// Every text of every language fits its box on every screen, measured with the
// font the game draws with, and every language has every text the screens show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/backends/sdl/SdlPlatform.h"
#include "engine/base/Catalogue.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Context.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/Assets.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::AssetDir;
namespace Content = Tovarin::Nestfall::Content;

struct Language {
    std::string Code;
    Engine::Catalogue Texts;
};

std::vector<Language> Languages() {
    std::vector<Language> all{{"en", {}}};
    for (const auto& entry : fs::directory_iterator(fs::path(AssetDir()) / "locale")) {
        if (entry.path().extension() != ".po") continue;
        Language l{entry.path().stem().string(), {}};
        std::string error;
        EXPECT_TRUE(l.Texts.LoadPo(entry.path().string(), &error)) << error;
        all.push_back(std::move(l));
    }
    // English first: its texts are the keys the others are checked for.
    std::sort(all.begin() + 1, all.end(),
              [](const Language& a, const Language& b) { return a.Code < b.Code; });
    return all;
}

bool HasLetters(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

// Texts a screen sets while it runs, into the box of the named object.
struct LaterText {
    int Scene;
    std::string Object;
    std::vector<std::string> Texts;  // English, already formatted where they are formats
};

std::vector<LaterText> LaterTexts() {
    const auto title = Engine::Json::ParseFile(AssetDir() + "/data/title.json");
    std::vector<std::string> confirms;
    if (title) {
        for (const auto& [key, value] : title->Members()) {
            if (key.starts_with("confirm") && value.IsString()) confirms.push_back(value.AsString());
        }
    }
    EXPECT_FALSE(confirms.empty()) << "the options' popup texts are in title.json";
    return {
        {Content::kTitleScene, "ConfirmContentText", confirms},
        {Content::kTitleScene, "NoticeText", {"All saved data was deleted."}},
        // The largest numbers a merge and a chain reach.
        {Content::kGameScene, "Pop", {"+{0}\nCHAIN x{1}"}},
        {Content::kGalleryScene, "Caption", {"NO.{0}"}},
    };
}

std::string Formatted(const std::string& format) {
    return Engine::Format(Engine::Translate(format), 99999, 11);
}

struct Overflow {
    std::string Where;
    std::string Text;
    Engine::Vector2 Needs;
    Engine::Rect Box;
};

class TextFit : public testing::Test {
protected:
    void SetUp() override {
        Engine::SdlPlatformOptions o;
        o.Headless = true;
        o.OpenAudio = false;
        o.width = 1920;
        o.height = 1080;
        std::string error;
        platform = Engine::SdlPlatform::Create(o, &error);
        ASSERT_NE(platform, nullptr) << error;
    }
    void TearDown() override { Engine::SetCatalogue({}, "en"); }

    // Builds the scene in a fresh context (a fresh run) and hands every text in it (hidden ones too).
    template <typename Visit>
    void EachText(int scene, Visit visit) {
        TestSupport::TempFolder save("nf-text");
        Engine::Context context(*platform);
        Engine::Rendering(context);
        context.GetResources().SetAssetRoot(AssetDir());
        context.GetPrefs().Open(save.Path());
        Content::RegisterGame(context);
        context.LoadScene(scene);
        for (int i = 0; i < 3; ++i)
            context.RunFrame();
        for (Engine::Text* text : context.FindObjectsOfType<Engine::Text>(true))
            visit(*text);
    }

    // Whether `text` fits the box of `label` as the back end draws it.
    std::optional<Overflow> Check(const Engine::Text& label, const std::string& text) {
        const auto* rect = label.GetGameObject().GetComponent<Engine::RectTransform>();
        if (rect == nullptr || text.empty()) return std::nullopt;
        const Engine::Rect box = rect->CanvasRect();
        const float scale = label.GetTransform().LossyScale().y;
        const int size = static_cast<int>(std::lround(label.FontSize * scale));
        const int wrap = label.Wrap ? static_cast<int>(std::floor(box.width)) : 0;
        const Engine::Vector2 needs = platform->MeasureText(text, label.Font, AssetDir(), size, wrap);
        EXPECT_GT(needs.y, 0.0f) << "no font to measure with";
        // A pixel of rounding across; a line's height holds room under the letters,
        // which may reach a tenth of the size past the box.
        if (needs.x <= box.width + 1.0f && needs.y <= box.height + 0.1f * static_cast<float>(size) + 1.0f)
            return std::nullopt;
        return Overflow{label.GetGameObject().Name(), text, needs, box};
    }

    std::unique_ptr<Engine::SdlPlatform> platform;
};

TEST_F(TextFit, EveryTextOfEveryLanguageFitsItsBoxOnEveryScreen) {
    const std::vector<LaterText> later = LaterTexts();
    const int scenes[] = {Content::kTitleScene, Content::kLoadingScene, Content::kGameScene,
                          Content::kGalleryScene, Content::kCreditScene};
    std::map<std::string, std::set<std::string>> english;  // every English text, by scene and object
    for (const Language& language : Languages()) {
        SCOPED_TRACE("language " + language.Code);
        Engine::SetCatalogue(language.Texts, language.Code);
        std::vector<Overflow> overflows;
        for (const int scene : scenes) {
            EachText(scene, [&](const Engine::Text& label) {
                const std::string where = std::to_string(scene) + " " + label.GetGameObject().Name();
                if (auto o = Check(label, label.GetText())) overflows.push_back(*o);
                if (language.Code == "en" && HasLetters(label.GetText()))
                    english[label.GetText()].insert(where);
                for (const LaterText& l : later) {
                    if (l.Scene != scene || l.Object != label.GetGameObject().Name()) continue;
                    for (const std::string& t : l.Texts) {
                        const std::string shown =
                            t.find('{') != std::string::npos ? Formatted(t) : Engine::Translate(t);
                        if (auto o = Check(label, shown)) overflows.push_back(*o);
                        if (language.Code == "en") english[t].insert(where);
                    }
                }
            });
        }
        for (const Overflow& o : overflows) {
            ADD_FAILURE() << o.Where << ": \"" << o.Text << "\" needs " << o.Needs.x << "x" << o.Needs.y
                          << ", its box is " << o.Box.width << "x" << o.Box.height;
        }
        if (language.Code == "en") continue;
        // Every text the screens show has its line in every catalogue; one that reads
        // the same in the language says so with the same text.
        std::string missing;
        for (const auto& [text, where] : english) {
            if (language.Texts.Find(text) == nullptr)
                missing += "\nmsgid \"" + text + "\"  (" + *where.begin() + ")";
        }
        EXPECT_TRUE(missing.empty()) << "texts without a translation:" << missing;
    }
}

}  // namespace

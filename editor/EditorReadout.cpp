// The editor's read-outs: see EditorReadout.h. Texts are set only when they change, so a label
// is not laid out again every frame.
#include "editor/EditorReadout.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/FindSolution.h"
#include "editor/MapCreator.h"
#include "levels/MapName.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"

namespace tumbrix::editor {
namespace {

// Average advance of the UI font's glyphs, as a share of the font size: a little above what
// mixed lower-case text, digits and punctuation take, so an estimate errs on the short side.
constexpr float kGlyphWidth = 0.56f;

// Takes a null label as nothing to show, so LateUpdate can pass on labels the scene did not set
// without testing them first.
void Show(platform::Label* label, const std::string& text) {
    if (label != nullptr && label->text() != text) label->SetText(text);
}

const char* StateName(std::int32_t state) {
    switch (state) {
        case kStateStanding:
            return "standing";
        case kStateAlongX:
            return "lying along x";
        case kStateAlongY:
            return "lying along y";
        default:
            return "in no known orientation";
    }
}

// Indexed by the number behind editor->type, so the order must follow MapName::MapType. LateUpdate
// checks for 0 to 4 before it reads here.
const char* kSetNames[] = {"Before", "Easy", "Normal", "Hard", "VeryHard"};

std::string Moves(std::int32_t n) {
    return std::to_string(n) + (n == 1 ? " move" : " moves");
}

// A null label gives width 0. FitText then falls back to its smallest line of four characters, and
// Show drops the text.
float Width(platform::Label* label) {
    return label == nullptr ? 0.0f : label->size.x;
}

}  // namespace

// The limit is tested before a letter is added, so a path of exactly maxMoves gets no dots: with
// 14, a 14-move path is shown whole and a 15-move path as 14 letters and " ...". An unknown code
// becomes '?', which keeps the letters in step with the moves.
std::string EditorReadout::PathText(const std::vector<std::int32_t>& path, std::size_t maxMoves) {
    std::string text;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (i == maxMoves) return text + " ...";
        if (!text.empty()) text += ' ';
        const std::int32_t d = path[i];
        text += d == kDirUp ? 'U' : d == kDirRight ? 'R' : d == kDirDown ? 'D' : d == kDirLeft ? 'L' : '?';
    }
    return text;
}

// Greedy wrapping by character count: words are put on the current line while they fit, then lines
// past maxLines are dropped and the last one kept gets the dots. At width 604 and font size 14 a
// line takes 604 / (0.56 * 14) = 77 characters.
std::string EditorReadout::FitText(std::string_view text, float width, int fontSize, int maxLines) {
    // The font size is raised to at least 1 so the division has a divisor, and a line to at least
    // 4 characters. With 0 per line the cutting branch below would remove nothing from a word and
    // loop forever.
    const auto perLine = static_cast<std::size_t>(
        std::max(4.0f, width / (kGlyphWidth * static_cast<float>(std::max(fontSize, 1)))));
    // Text that fits on one line comes back untouched. Longer text is joined again with single
    // spaces, so runs of spaces in it collapse.
    if (text.size() <= perLine) return std::string(text);
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(at, end - at);
        at = end + 1;
        while (!word.empty()) {
            std::string& line = lines.back();
            // On a line in use the joining space costs one character. The min keeps the unsigned
            // subtraction from wrapping: with 10 per line, a line of 7 leaves 10 - 8 = 2, and a
            // full line leaves 0.
            const std::size_t room = line.empty() ? perLine : perLine - std::min(perLine, line.size() + 1);
            if (word.size() <= room) {
                if (!line.empty()) line += ' ';
                line += word;
                word = {};
            } else if (line.empty()) {  // a word longer than a line is cut where the line ends
                // The rest of the word goes round the loop again on the new line: 25 characters at
                // 10 per line become 10, 10 and 5.
                line += word.substr(0, room);
                word.remove_prefix(room);
                lines.emplace_back();
            } else {
                // The word is not used up here; the next pass meets an empty line and either
                // places or cuts it there.
                lines.emplace_back();
            }
        }
    }
    if (lines.back().empty() && lines.size() > 1) lines.pop_back();
    const std::size_t keep = static_cast<std::size_t>(std::max(maxLines, 1));
    if (lines.size() > keep) {
        lines.resize(keep);
        std::string& last = lines.back();
        // Makes room for the three dots within the line: at 77 characters a longer line is cut to
        // 74. Trailing spaces go too, so the dots follow a word directly.
        if (last.size() + 3 > perLine) last.resize(perLine > 3 ? perLine - 3 : 0);
        while (!last.empty() && last.back() == ' ') last.pop_back();
        last += "...";
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i == 0 ? "" : "\n") + lines[i];
    return out;
}

void EditorReadout::LateUpdate() {
    if (editor == nullptr) return;
    const MapData& map = editor->map;

    // The strips lie between the columns, however wide the screen is.
    if (const platform::UIRoot* root =
            topStrip != nullptr ? platform::UIRoot::Of(topStrip->transform()) : nullptr) {
        const float strip = std::clamp(root->size().x - 2.0f * columnsWidth, 200.0f, stripMaxWidth);
        for (platform::Sprite* s : {topStrip, bottomStrip})
            if (s != nullptr) s->size.x = strip;
        for (platform::Label* l : {boardLabel, warningLabel, messageLabel, editor->filenameLabel})
            if (l != nullptr) l->size.x = strip - 16.0f;
    }

    std::string board = std::to_string(map.boardSizeX) + " x " + std::to_string(map.boardSizeY) +
                        " board, block " + std::to_string(map.cubeSize);
    board += !editor->isOnFile() ? "  |  not saved yet"
             : editor->isShipped()
                 ? (editor->savesOwnLevels() ? "  |  a level of the game: Save makes it yours"
                                             : "  |  read from the package")
             : editor->HasUnsavedChanges() ? "  |  unsaved changes"
                                           : "  |  saved";
    Show(boardLabel, FitText(board, Width(boardLabel), boardLabel != nullptr ? boardLabel->fontSize : 14, 1));

    const std::vector<std::string>& warnings = editor->Warnings();
    std::string warned;
    for (const std::string& w : warnings) warned += (warned.empty() ? "! " : "  |  ") + w;
    if (warned.empty()) warned = "Level check: nothing to warn about";
    Show(warningLabel,
         FitText(warned, Width(warningLabel), warningLabel != nullptr ? warningLabel->fontSize : 14, 2));

    const auto set = static_cast<std::int32_t>(editor->type);
    Show(setLabel, set >= 0 && set <= 4 ? kSetNames[set] : "Before");
    Show(indexLabel, std::to_string(editor->index));
    Show(sizeXLabel, std::to_string(editor->sizeX));
    Show(sizeYLabel, std::to_string(editor->sizeY));
    Show(bodySizeLabel, std::to_string(editor->bodySize));

    const FindSolution* search = editor->search();
    const auto fit = [](platform::Label* l, const std::string& text, int lines = 1) {
        Show(l, FitText(text, Width(l), l != nullptr ? l->fontSize : 14, lines));
    };
    if (search != nullptr && search->searching()) {
        fit(searchLabel, "Searching ... " + std::to_string(search->progressNodes()) + " positions");
        fit(pathLabel, search->optimumKnown() ? "optimum known, search goes on" : "");
        fit(optimumLabel, "");
    } else if (search == nullptr || !search->hasSearched()) {
        fit(searchLabel, "Not searched yet");
        fit(pathLabel, "");
        fit(optimumLabel, "");
    } else {
        std::string result = search->step == 0
                                 ? std::string("No solution found")
                                 : std::to_string(search->totalSolution) +
                                       (search->totalSolution == 1 ? " route, best " : " routes, best ") +
                                       Moves(search->step);
        if (search->Stop) result += " (of the first 31)";
        fit(searchLabel, result, 2);
        const bool current = editor->IsSearchCurrent();
        // A result for an earlier board says so instead of showing a route that may not fit.
        fit(pathLabel, current ? PathText(search->path, 14) : "board changed: search again");
        const ShortestRoute& best = search->optimum;
        std::string optimum;
        bool differs = false;
        if (!best.reachable || best.length == 0) {
            optimum = "Optimum: none";
        } else if (search->step == best.length) {
            optimum = "Optimum " + Moves(best.length) + ": the search's best is optimal";
        } else {
            differs = true;
            optimum =
                "! Optimum " + Moves(best.length) + ", not the search's " + std::to_string(search->step);
        }
        fit(optimumLabel, current ? optimum : "", 2);
        if (optimumLabel != nullptr) optimumLabel->color = differs && current ? markColour : plainColour;
    }

    Show(savedLabel, map.step == 0 ? std::string("Stored: none") : "Stored: " + Moves(map.step));

    const CubePosition& at = editor->cube;
    std::string test = "(" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") " + StateName(at.state);
    if (at == map.cubeFinalPosition) test += ": on the goal";
    if (editor->isReplaying()) test += " (replay)";
    fit(testLabel, test, 2);

    Show(undoLabel, "Undo " + std::to_string(editor->undoSteps()));
    Show(redoLabel, "Redo " + std::to_string(editor->redoSteps()));

    Show(messageLabel, FitText(editor->lastMessage(), Width(messageLabel),
                               messageLabel != nullptr ? messageLabel->fontSize : 15, 2));

    const EditorQuestion* q = editor->question();
    if (questionPanel != nullptr && questionPanel->activeSelf() != (q != nullptr))
        questionPanel->SetActive(q != nullptr);
    if (q != nullptr) {
        Show(questionLabel, FitText(q->text, Width(questionLabel),
                                    questionLabel != nullptr ? questionLabel->fontSize : 16, 4));
        for (std::size_t i = 0; i < choiceButtons.size(); ++i) {
            const bool used = i < q->choices.size();
            if (choiceButtons[i] != nullptr && choiceButtons[i]->activeSelf() != used)
                choiceButtons[i]->SetActive(used);
            if (used) {
                std::string key = q->choices[i].key == "escape" ? "Esc" : q->choices[i].key;
                if (!key.empty())
                    key[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
                Show(choiceLabels[i], q->choices[i].caption + " (" + key + ")");
            }
        }
    }
}

}  // namespace tumbrix::editor

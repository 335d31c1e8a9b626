/*
 * Checks each TaskNames list below the root in two steps: objectAt() must find the listed path,
 * and each word of the found object's name must begin a word in the task's description or hint,
 * ignoring case. The task is the Task on the same object as the list, and its texts come from the
 * one TaskManager that checkTaskNames() looks up. Where there are no texts, only the paths are
 * checked.
 */
#include "app/stealth/TaskNamesRule.h"

#include "app/stealth/StealthFinding.h"
#include "platform/core/SceneObject.h"
#include "tasks/Task.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskNames.h"

#include <cctype>
#include <string>
#include <string_view>

namespace qf {

namespace {

constexpr const char* namesRule = "task-names";

// The object at a "/"-separated path from the top of the scene `root` holds.
const SceneObject* objectAt(const SceneObject& root, std::string_view path) {
    const SceneObject* at = &root;
    while (at && !path.empty()) {
        // "Hall/Closet" is looked up as "Hall" and then as "Closet" below it. Without a slash,
        // substr takes the whole rest and the emptied path ends the loop.
        const std::size_t slash = path.find('/');
        at = at->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves the root and counts as not found.
    return at == &root ? nullptr : at;
}

// "HallCloset2_Upper" -> "hall", "closet", "upper": the words of a name, lower case.
std::vector<std::string> wordsOf(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalpha(u)) {
            flush();
            continue;
        }
        // Each capital begins a new word, so "TV" gives "t" and "v".
        if (std::isupper(u) && !word.empty()) flush();
        word += static_cast<char>(std::tolower(u));
    }
    flush();
    return words;
}

bool textHasWord(const std::string& text, const std::string& word) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The search goes on after a match inside a word: for "hall" it passes over "shall" and still
    // finds a later "hallway".
    for (std::size_t at = lower.find(word); at != std::string::npos; at = lower.find(word, at + 1)) {
        const bool starts = at == 0 || !std::isalpha(static_cast<unsigned char>(lower[at - 1]));
        if (starts) return true; // "stairs" names "Stair", "closets" a "Closet"
    }
    return false;
}

std::string unsaid(const std::string& texts, const std::string& name) {
    std::string missing;
    for (const std::string& word : wordsOf(name))
        if (!textHasWord(texts, word)) missing += (missing.empty() ? "\"" : ", \"") + word + "\"";
    return missing;
}

void checkNames(const SceneObject& root, const TaskNames& names, const TaskManager* manager,
                std::vector<SceneError>& errors) {
    const Task* task = names.object().component<Task>();
    // An object without a Task gets -1, the same as a task object that stands for no task; both
    // leave hasTexts false.
    const int number = task ? task->taskNumber : -1;
    const bool hasTexts = manager && number >= 0 && number < static_cast<int>(manager->taskInfo.size());
    // The line break keeps the description's last word from running into the hint's first one,
    // which textHasWord() would then take for the inside of a word.
    const std::string texts =
        hasTexts ? manager->taskInfo[number].taskDefination + "\n" + manager->taskInfo[number].taskHint : "";
    const std::string whose = hasTexts ? "task " + std::to_string(number) + "'s texts" : "a task's texts";
    for (const std::string& path : names.names) {
        const SceneObject* named = objectAt(root, path);
        if (!named) {
            errors.push_back(stealthFinding(namesRule, names,
                                            "lists \"" + path + "\" as named by " + whose +
                                                ", but the level has no such object"));
            continue;
        }
        if (!hasTexts) continue;
        if (std::string missing = unsaid(texts, named->name); !missing.empty()) {
            errors.push_back(stealthFinding(namesRule, names,
                                            "lists \"" + path + "\" as named by " + whose +
                                                ", but neither the description nor the hint says " +
                                                missing));
        }
    }
}

} // namespace

void checkTaskNames(const SceneObject& root, std::vector<SceneError>& errors) {
    const TaskManager* manager = root.componentInChildren<TaskManager>(true);
    for (const TaskNames* names : root.componentsInChildren<TaskNames>(true))
        checkNames(root, *names, manager, errors);
}

} // namespace qf

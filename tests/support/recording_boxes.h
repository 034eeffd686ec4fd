// The box responder of the tests: answers every box instead of the user and records it.
#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

#include "platform/dialogs.h"

namespace brolk::testing {

// Records every box the program shows; questions are answered with `yes` ("Ja") or "Nein".
class RecordingBoxes : public platform::DialogResponder {
public:
    bool answer(platform::BoxKind kind, const QString& text) override {
        shown.emplace_back(kind, text);
        return yes;
    }

    // Each box shown as "message: <text>", "question: <text>" or "error: <text>".
    QStringList lines() const {
        static const char* const kKinds[] = {"message: ", "question: ", "error: "};
        QStringList result;
        for (const auto& [kind, text] : shown) {
            result << QString::fromLatin1(kKinds[static_cast<int>(kind)]) + text;
        }
        return result;
    }

    std::vector<std::pair<platform::BoxKind, QString>> shown;
    bool yes = false;
};

}  // namespace brolk::testing

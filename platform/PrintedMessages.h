// Message boxes for programs without a screen (build helpers, test probes):
// each text goes to a stream behind a prefix, and every box gives one answer.
#pragma once

#include <ostream>
#include <string>

#include "platform/Services.h"

namespace platform {

class PrintedMessages final : public MessageBoxes {
public:
    PrintedMessages(std::ostream& out, std::string prefix, int answer)
        : m_out(out), m_prefix(std::move(prefix)), m_answer(answer) {}
    int show(const MessageRequest& request) override {
        m_out << m_prefix << request.text << "\n";
        return m_answer;
    }

private:
    std::ostream& m_out;
    std::string m_prefix;
    int m_answer;
};

}  // namespace platform

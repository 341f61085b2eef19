// How a message request becomes a box: which push buttons, in which order,
// which one is default, which result Escape gives, the standard caption.
// Plain values, so the mapping is tested without a screen.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

namespace platform {

struct BoxButton {
    int value;   // MessageButton
    int result;  // MessageResult it answers
    std::string label;
};

// The box's push buttons in the order it lays them out.
std::vector<BoxButton> boxButtons(int buttons);

// The caption of a request: its own, or the kind's standard one.
std::string boxCaption(const MessageRequest& request);

// The index of the default push button: the request's when it names one that
// exists, else the box's standard default (the first button).
int boxDefaultIndex(const MessageRequest& request, int buttonCount);

// What closing the box with Escape or its close box answers.
int boxEscapeResult(int buttons);

// "\r\n" and a bare "\r" as the line break the screen understands.
std::string boxText(const std::string& text);

}  // namespace platform

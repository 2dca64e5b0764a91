/*
 * Puts the outcome of one camera exchange into a sentence for the user. DescribeExchangeError
 * prepares the camera's name, the quoted request and the first reply line, then picks the wording
 * by fault; NoAnswer and NotKept work out the two cases that need more than one fixed phrase.
 * Request and reply text goes through ShownBytes before it is joined in.
 */
#include <string>

#include "protocol/Command.h"
#include "protocol/ShownText.h"

namespace cam {

namespace {

// Lines from the wire quoted with their control characters written out: a failure line must not
// carry a camera's escape sequences to the user's terminal.
std::string Quoted(const std::string& text) {
    return "\"" + ShownBytes(text) + "\"";
}

// A value as the request's own number reads: signed when it was written as a negative number.
std::string ValueText(uint32_t value, bool asSigned) {
    return asSigned ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
}

std::string NotKept(const ExchangeError& error, const std::string& camera) {
    // The number asked for is parsed back out of the request text, and a text that does not parse
    // counts as 0. Its sign decides how both numbers read: asked 0xFFFFFFFF and kept 0xFFFFFFFE
    // give "kept -2 (asked -1)", while asked 5 shows the same kept bits as 4294967294.
    const std::optional<WireRequest> request = ParseRequest(error.request);
    const uint32_t asked = request ? request->value : 0;
    const bool asSigned = static_cast<int32_t>(asked) < 0;
    return camera + " kept " + ValueText(error.kept, asSigned) + " (asked " +
           ValueText(asked, asSigned) + ") for " + Quoted(error.request);
}

std::string NoAnswer(const ExchangeError& error, const std::string& camera) {
    if (!error.sent)
        return "no answer from " + camera + ": it has been silent since an earlier request, so " +
               Quoted(error.request) + " was not sent";
    // A reply without its prompt is still an answer, so it must not be reported as silence.
    if (!error.reply.empty())
        return camera + " sent no prompt \"OK>\" after its answer to " + Quoted(error.request);
    return "no answer from " + camera + " to " + Quoted(error.request);
}

}  // namespace

std::string DescribeExchangeError(const ExchangeError& error, const std::string& port) {
    const std::string camera = "the camera" + (port.empty() ? "" : " on " + port);
    const std::string request = Quoted(error.request);
    // front() is undefined on an empty list, so a fault without a reply line gets an empty text
    // here.
    const std::string first = error.reply.empty() ? "" : error.reply.front();
    switch (error.fault) {
        case ExchangeFault::None:
            return camera + " answered " + request;
        case ExchangeFault::NotSent:
            return request + " could not be sent to " + camera;
        case ExchangeFault::NoAnswer:
            return NoAnswer(error, camera);
        case ExchangeFault::Refused:
            return camera + " refused " + request + ": " + ShownBytes(first);
        case ExchangeFault::BadReply:
            return "bad reply from " + camera + " to " + request + ": " + Quoted(first);
        case ExchangeFault::BadPrompt:
            return camera + " ended its answer to " + request + " with " +
                   Quoted(error.reply.back()) + " instead of \"OK>\"";
        // Needs at least one discarded line, since the first one is quoted.
        case ExchangeFault::WrongRegister:
            return camera + " did not answer " + request + "; it sent " +
                   Quoted(error.discarded.front()) + " instead";
        case ExchangeFault::NotKept:
            return NotKept(error, camera);
        case ExchangeFault::LineLost:
            return "the line to " + camera + " went away";
        case ExchangeFault::Abandoned:
            return "stopped before " + camera + " answered " + request;
    }
    return camera + " failed " + request;
}

}  // namespace cam

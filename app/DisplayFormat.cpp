#include "app/DisplayFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace cam {

namespace {

constexpr double kTickNs = 12.5;
constexpr double kMono16KTickNs = 10.4166666667;  // not 125/12: the camera uses this value
constexpr int32_t kMono16KFastClockVersion = 200;

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// `v` in fixed notation with `precision` decimals, as "%.*f" gives it in the C locale.
std::string Fixed(double v, int precision) {
    char buf[400];  // the widest double in fixed notation needs about 320
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    return std::string(buf, r.ptr);
}

// from_chars reports overflow and underflow alike. The decimal magnitude tells them apart: the
// place of the first significant digit relative to the point, plus the exponent.
bool Overflows(const char* first, const char* last) {
    const char* e = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
    const char* point = std::find(first, e, '.');
    const char* lead = std::find_if(first, e, [](char c) { return c >= '1' && c <= '9'; });
    int64_t magnitude = lead < point ? point - lead - 1 : -(lead - point);
    int64_t exponent = 0;
    if (e != last) {
        const char* p = e + 1;
        const bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p != last && IsDigit(*p); ++p)
            exponent = std::min<int64_t>(exponent * 10 + (*p - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    return magnitude + exponent > 0;
}

// The decimal number at the start of `text`: optional blanks, a sign, digits with an optional
// point and exponent. Words such as "inf" or "nan" and hexadecimal forms are no number, so the
// result is always finite; beyond the range of T it is the largest value of its sign. 0 when
// there is no number.
template <typename T>
T LeadingDecimal(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && IsBlank(*p)) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const bool digitFirst = p != end && IsDigit(*p);
    const bool pointFirst = p != end && *p == '.' && p + 1 != end && IsDigit(p[1]);
    if (!digitFirst && !pointFirst) return 0;
    T value = 0;
    const auto r = std::from_chars(p, end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        value = Overflows(p, r.ptr) ? std::numeric_limits<T>::max() : 0;
    else if (r.ec != std::errc())
        return 0;
    return negative ? -value : value;
}

// Truncates toward zero into 32 bits. A value beyond the 32-bit range has no defined
// conversion; it is held at the nearest limit instead, and NaN gives 0.
int32_t TruncateToInt32(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// `value` × 1000 / tick in double; a tick that is not a positive finite length gives 0.
int32_t TicksOf(double value, double tickNs) {
    if (!(tickNs > 0) || std::isinf(tickNs)) return 0;
    return TruncateToInt32(value * 1000 / tickNs);
}

}  // namespace

double TickLengthNs(CameraFamily family, int32_t versionNumber) {
    if (family == CameraFamily::Mono16K && versionNumber >= kMono16KFastClockVersion)
        return kMono16KTickNs;
    return kTickNs;
}

std::string FormatMicroseconds(int32_t ticks, double tickNs) {
    return Fixed(ticks * tickNs / 1000, 4) + "us";
}

std::string FormatLineRate(int32_t ticks, double tickNs) {
    const double rate = ticks != 0 ? 1000000000 / (ticks * tickNs) : 0;
    return Fixed(rate, 4) + "hz";
}

int32_t LinePeriodTicksFromText(const std::string& text, double tickNs) {
    return TicksOf(LeadingDecimal<double>(text) + 0.00001, tickNs);
}

int32_t ExposureTicksFromText(const std::string& text, double tickNs) {
    const float us = LeadingDecimal<float>(text) + 0.00001f;
    return TicksOf(us, tickNs);
}

std::string FormatTemperature(int32_t raw) {
    // Subtracting in double keeps the lowest register values from overflowing.
    const float celsius = static_cast<float>((static_cast<double>(raw) - 2000) / 10);
    return Fixed(celsius, 1) +
           "\xC2\xB0"
           "C";
}

std::string FormatVoltage(int32_t raw) {
    const float volts = static_cast<float>(raw / 1000.0);
    return Fixed(volts, 3) + "V";
}

std::string PixelSizeText(int32_t pixelFormat) {
    const unsigned bits = (static_cast<uint32_t>(pixelFormat) >> 16) & 0xFFu;
    return "Bpp" + std::to_string(bits);
}

std::string FormatRegisterValue(int32_t v) {
    return std::to_string(v);
}

int LeadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kCap = int64_t{1} << 32;  // beyond both limits, so saturation is exact
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(value * 10 + (text[i] - '0'), kCap);
    if (negative) value = -value;
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

}  // namespace cam

/*
 * Lays numbers out as text, either in a free form with a sign position and a trailing blank or to
 * a picture. The picture form rounds on a string of decimal digits, then adds commas, sign and
 * padding around the parts picture_shape found. Nothing is kept between calls.
 */
#include "platform/numbers/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/numbers/picture_shape.h"

namespace orvex {

std::string format_number(double value) {
    float f = static_cast<float>(value);
    if (f == 0.0f) f = 0.0f;  // no "-0"
    char buf[40];
    // Seven digits at most: 1234567 prints whole, 12345678 as 1.234568E+07.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(f));
    std::string digits = buf;
    // BASIC writes no zero before the point: .5 and -.5.
    if (digits.starts_with("0.")) digits.erase(0, 1);
    if (digits.starts_with("-0.")) digits.erase(1, 1);
    return (f < 0 ? "" : " ") + digits + " ";
}

std::string format_number(std::int64_t value) {
    std::string out(value < 0 ? "" : " ");
    out += std::to_string(value);
    out += ' ';
    return out;
}

namespace {

// Adds one unit in the last place of a string of decimal digits.
void increment(std::string& digits) {
    // Carries leftwards through nines: "199" becomes "200", and "99" grows to "100".
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string format_picture(std::string_view picture, double value) {
    PictureShape pic = picture_shape(picture);
    if (!std::isfinite(value)) value = 0;
    bool negative = value < 0;
    double magnitude = std::fabs(value);

    // Round the shortest decimal form, the digits a user typed and reads, not the binary value.
    char buf[400];
    // The buffer holds any finite double: the largest has 309 digits, and 5E-324 takes 326
    // characters.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    std::string whole = text, frac;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        whole = text.substr(0, dot);
        frac = text.substr(dot + 1);
    }
    // Whole and fraction are joined without the point so that a carry can cross it: 9.996 at two
    // decimals is "999", then "1000", split from the right into "10" and "00".
    std::string digits = whole + frac.substr(0, std::min<size_t>(frac.size(), pic.decimals));
    digits.append(pic.decimals - std::min<size_t>(frac.size(), pic.decimals), '0');
    if (frac.size() > static_cast<size_t>(pic.decimals) && frac[pic.decimals] >= '5') increment(digits);
    whole = digits.substr(0, digits.size() - pic.decimals);
    frac = digits.substr(digits.size() - pic.decimals);
    size_t leading = whole.find_first_not_of('0');  // the zeros before the first digit go
    whole = leading == std::string::npos ? std::string("0") : whole.substr(leading);
    bool zero = digits.find_first_not_of('0') == std::string::npos;
    // Decided after rounding, so -0.004 at two decimals shows no minus sign.
    if (zero) negative = false;

    if (pic.commas) {
        std::string grouped;
        for (size_t i = 0; i < whole.size(); ++i) {
            if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
            grouped += whole[i];
        }
        whole = std::move(grouped);
    }
    std::string body = (negative ? "-" : "") + whole;
    // A picture such as ".##" has no place for a zero, so 0.5 gives ".50".
    if (pic.positions == 0 && whole == "0") body = negative ? "-" : "";

    std::string out(pic.prefix);
    // Sign and commas count towards the width: -1234.5 in "#,###.##" needs six places of five and
    // gives "%-1,234.50".
    if (static_cast<int>(body.size()) > pic.positions) {
        out += '%';
        out += body;
    } else {
        out.append(pic.positions - body.size(), ' ');
        out += body;
    }
    if (pic.point) {
        out += '.';
        out += frac;
    }
    out += pic.suffix;
    return out;
}

}  // namespace orvex

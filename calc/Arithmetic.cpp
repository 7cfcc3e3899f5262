#include "calc/Arithmetic.h"

#include <algorithm>

namespace tarvello {

namespace {

using Digits = std::array<std::uint8_t, IntermediateValue::kPlaceCount>;

// kQuotients[d][n] = n / d for n < 100 and a one-digit divisor d: the estimates of the
// divisions below come from here rather than from the (slow) hardware divider.
constexpr auto kQuotients = [] {
    std::array<std::array<std::uint8_t, 100>, 10> table{};
    for (int d = 1; d < 10; ++d)
        for (int n = 0; n < 100; ++n)
            table[static_cast<std::size_t>(d)][static_cast<std::size_t>(n)]
                = static_cast<std::uint8_t>(n / d);
    return table;
}();

} // namespace

// The digit arrays are indexed by place + 32 throughout, so operands are aligned on the
// decimal point by construction and an index sum i + j - 32 is the index of a product digit.

static int compareMagnitudes(const Digits& a, int aHigh, int aLow, const Digits& b, int bHigh,
                             int bLow)
{
    if (aHigh != bHigh)
        return aHigh > bHigh ? 1 : -1;
    for (int i = aHigh; i >= std::min(aLow, bLow); --i) {
        const auto ai = a[static_cast<std::size_t>(i)];
        const auto bi = b[static_cast<std::size_t>(i)];
        if (ai != bi)
            return ai > bi ? 1 : -1;
    }
    return 0;
}

// Every operation builds its result in one named object, so that it is made in place in the
// caller rather than copied out.
IntermediateValue add(const IntermediateValue& a, const IntermediateValue& b)
{
    IntermediateValue r;
    if (a.isZero() || b.isZero()) {
        r = a.isZero() ? b : a;
        return r;
    }
    if (a.m_sign == b.m_sign) {
        const int lo = std::min(a.m_low, b.m_low);
        const int hi = std::max(a.m_high, b.m_high);
        int carry = 0;
        for (int i = lo; i <= hi; ++i) {
            const auto k = static_cast<std::size_t>(i);
            int s = a.m_digits[k] + b.m_digits[k] + carry;
            carry = s >= 10;
            r.m_digits[k] = static_cast<std::uint8_t>(s - 10 * carry);
        }
        // A carry out of 10^31 is dropped: the magnitude is kept modulo 10^32.
        if (carry && hi + 1 < IntermediateValue::kPlaceCount)
            r.m_digits[static_cast<std::size_t>(hi + 1)] = 1;
        r.settle(a.m_sign, lo, hi + 1);
        return r;
    }
    const int order
        = compareMagnitudes(a.m_digits, a.m_high, a.m_low, b.m_digits, b.m_high, b.m_low);
    if (order == 0)
        return r;
    const IntermediateValue& big = order > 0 ? a : b;
    const IntermediateValue& small = order > 0 ? b : a;
    const int lo = std::min(a.m_low, b.m_low);
    int borrow = 0;
    for (int i = lo; i <= big.m_high; ++i) {
        const auto k = static_cast<std::size_t>(i);
        int t = big.m_digits[k] - small.m_digits[k] - borrow;
        borrow = t < 0;
        r.m_digits[k] = static_cast<std::uint8_t>(t + 10 * borrow);
    }
    r.settle(big.m_sign, lo, big.m_high);
    return r;
}

IntermediateValue subtract(const IntermediateValue& a, const IntermediateValue& b)
{
    return add(a, b.negated());
}

IntermediateValue multiply(const IntermediateValue& a, const IntermediateValue& b)
{
    IntermediateValue r;
    if (a.isZero() || b.isZero())
        return r;

    // Column sums first, carries after: a column holds at most 64 products of 81.
    constexpr int kOffset = -IntermediateValue::kLowestPlace; // index i + j - kOffset
    std::array<std::uint32_t, 2 * IntermediateValue::kPlaceCount> columns;
    const int lo = a.m_low + b.m_low;
    const int hi = a.m_high + b.m_high;
    std::fill(columns.begin() + lo, columns.begin() + hi + 1, 0u);
    for (int i = a.m_low; i <= a.m_high; ++i) {
        const std::uint32_t ai = a.m_digits[static_cast<std::size_t>(i)];
        if (ai == 0)
            continue;
        for (int j = b.m_low; j <= b.m_high; ++j)
            columns[static_cast<std::size_t>(i + j)]
                += ai * b.m_digits[static_cast<std::size_t>(j)];
    }

    // Digits below 10^-32 are cut off, but their carries still count; digits above 10^31
    // are dropped.
    std::uint32_t carry = 0;
    int top = lo;
    for (int k = lo; k <= hi || carry != 0; ++k) {
        const std::uint32_t v = (k <= hi ? columns[static_cast<std::size_t>(k)] : 0u) + carry;
        carry = v / 10;
        const int index = k - kOffset;
        if (index >= IntermediateValue::kPlaceCount)
            break;
        if (index >= 0)
            r.m_digits[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(v % 10);
        top = k;
    }
    r.settle(a.m_sign * b.m_sign, lo - kOffset, top - kOffset);
    return r;
}

namespace {

// |a| shifted down by k places (a division by 10^k) into out; digits below 10^-32 are cut
// off, digits above 10^31 dropped. Returns the span of indices written, lo > hi for none.
std::pair<int, int> shiftDown(const IntermediateValue& a, int k, Digits& out)
{
    const int lo = std::max(a.lowPlace() - k, IntermediateValue::kLowestPlace);
    const int hi = std::min(a.highPlace() - k, IntermediateValue::kHighestPlace);
    for (int place = lo; place <= hi; ++place)
        out[static_cast<std::size_t>(place - IntermediateValue::kLowestPlace)]
            = static_cast<std::uint8_t>(a.digit(place + k));
    return {lo - IntermediateValue::kLowestPlace, hi - IntermediateValue::kLowestPlace};
}

// The dividend of a long division, as whole-number digits from the top: the first `take`
// digits of |a| (from its highest non-zero place down), then `zeros` zeros.
struct Dividend {
    const std::uint8_t* top; // a's digit array at its highest non-zero index; walk downward
    int take;
    int zeros;
    int length() const { return take + zeros; }
    int operator[](int j) const { return j < take ? *(top - j) : 0; }
};

// Quotient digits of a long division arrive from the top; digit j of a dividend of length L
// stands at index L - 1 - j (the last at 10^-32). Indices above 63 are dropped.
class QuotientSink {
public:
    QuotientSink(Digits& digits, int length) : m_digits(digits), m_length(length) {}
    void put(int j, int q)
    {
        const int index = m_length - 1 - j;
        m_lo = index;
        if (index < IntermediateValue::kPlaceCount)
            m_digits[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(q);
    }
    int lo() const { return m_lo; }
    int hi() const { return std::min(m_length - 1, IntermediateValue::kPlaceCount - 1); }

private:
    Digits& m_digits;
    int m_length;
    int m_lo = 0;
};

// Long division by a divisor of at most 18 digits: the running remainder is below the
// divisor, so remainder * 10 + digit fits a 64-bit word, and the quotient digit is the
// number of the divisor's multiples 1 to 9 that do not exceed it. The nine comparisons are
// independent of each other, which keeps each step short.
void divideWithWordRemainder(const Dividend& u, const std::uint8_t* vTop, int n, QuotientSink& out)
{
    std::uint64_t divisor = 0;
    for (int i = 0; i < n; ++i)
        divisor = divisor * 10 + *(vTop - i);
    std::array<std::uint64_t, 10> multiples;
    multiples[0] = 0;
    for (std::size_t q = 1; q < 10; ++q)
        multiples[q] = multiples[q - 1] + divisor;

    std::uint64_t remainder = 0;
    for (int j = 0; j < u.length(); ++j) {
        const std::uint64_t partial = remainder * 10 + static_cast<std::uint64_t>(u[j]);
        auto atLeast = [&](std::size_t i) -> std::uint64_t { return partial >= multiples[i]; };
        // Summed as a tree: the step's latency is what bounds the division.
        const std::uint64_t q = ((atLeast(1) + atLeast(2)) + (atLeast(3) + atLeast(4)))
            + ((atLeast(5) + atLeast(6)) + (atLeast(7) + atLeast(8))) + atLeast(9);
        remainder = partial - q * divisor;
        out.put(j, static_cast<int>(q));
        if (remainder == 0 && j >= u.take - 1)
            return; // only zeros are left to bring down: the rest of the quotient is zero
    }
}

// Long division in base 10 by Knuth's Algorithm D, for divisors of any length: the divisor
// is normalised so that its leading digit is 5 or more, and each quotient digit is estimated
// from the two leading digits of the partial remainder, refined by the divisor's second digit
// and corrected by adding the divisor back in the rare case it was still one too large.
void divideKnuth(const Dividend& dividend, const std::uint8_t* vTop, int n, QuotientSink& out)
{
    const int scale = 10 / (vTop[0] + 1);
    std::array<int, IntermediateValue::kPlaceCount> v;
    int carry = 0;
    for (int i = n - 1; i >= 0; --i) {
        const int p = *(vTop - i) * scale + carry;
        v[static_cast<std::size_t>(i)] = p % 10;
        carry = p / 10;
    }

    // u[0] is the extra leading digit of the normalised dividend, u[1..length] its digits.
    const int length = dividend.length();
    constexpr int kMaxDividend = IntermediateValue::kPlaceCount * 3;
    std::array<int, kMaxDividend> u;
    std::fill(u.begin() + dividend.take + 1, u.begin() + length + 1, 0);
    carry = 0;
    int lastNonZero = 0;
    for (int i = dividend.take; i >= 1; --i) {
        const int p = dividend[i - 1] * scale + carry;
        u[static_cast<std::size_t>(i)] = p % 10;
        carry = p / 10;
        if (lastNonZero == 0 && p % 10 != 0)
            lastNonZero = i;
    }
    u[0] = carry;

    // The first n - 1 quotient digits of the dividend are zero; step j gives digit n - 1 + j.
    const int v0 = v[0];
    const int v1 = v[1];
    for (int j = 0; j + n <= length; ++j) {
        int* w = u.data() + j;            // the window w[0..n]
        const int top = w[0] * 10 + w[1]; // below 100: the remainder is less than the divisor
        int qhat = kQuotients[static_cast<std::size_t>(v0)][static_cast<std::size_t>(top)];
        int rhat = top - qhat * v0;
        while (qhat >= 10 || qhat * v1 > rhat * 10 + w[2]) {
            --qhat;
            rhat += v0;
            if (rhat >= 10)
                break;
        }
        int mulCarry = 0;
        int borrow = 0;
        for (int i = n - 1; i >= 0; --i) {
            const int p = qhat * v[static_cast<std::size_t>(i)] + mulCarry;
            mulCarry = p / 10;
            const int t = w[i + 1] - p % 10 - borrow;
            borrow = t < 0;
            w[i + 1] = t + 10 * borrow;
        }
        const int t = w[0] - mulCarry - borrow;
        borrow = t < 0;
        w[0] = t + 10 * borrow;
        if (borrow) {
            --qhat;
            int c = 0;
            for (int i = n - 1; i >= 0; --i) {
                const int sum = w[i + 1] + v[static_cast<std::size_t>(i)] + c;
                c = sum >= 10;
                w[i + 1] = sum - 10 * c;
            }
            w[0] = (w[0] + c) % 10;
        }
        out.put(n - 1 + j, qhat);

        if (j + n >= lastNonZero) {
            bool remainderZero = true;
            for (int i = 1; i <= n && remainderZero; ++i)
                remainderZero = w[i] == 0;
            if (remainderZero)
                return; // only zeros are left to bring down
        }
    }
}

} // namespace

IntermediateValue divide(const IntermediateValue& a, const IntermediateValue& b)
{
    IntermediateValue r;
    if (a.isZero() || b.isZero())
        return r;
    const int sign = a.m_sign * b.m_sign;

    if (b.m_isPowerOfTen) {
        const auto [lo, hi] = shiftDown(a, b.m_high + IntermediateValue::kLowestPlace, r.m_digits);
        r.settle(sign, lo, hi);
        return r;
    }

    constexpr int kCutPlace = IntermediateValue::kLowestPlace; // the 32nd decimal place
    if (b.m_high == b.m_low) {
        // Short division by one significant digit d at place k, digit by digit from the
        // top to the 33rd decimal place; quotient place q takes dividend place q + k.
        const int d = b.m_digits[static_cast<std::size_t>(b.m_high)];
        const int k = b.m_high + IntermediateValue::kLowestPlace;
        const int qTop = a.highPlace() - k;
        int remainder = 0;
        int roundDigit = 0;
        int lowest = kCutPlace;
        for (int q = qTop; q >= kCutPlace - 1; --q) {
            const int dividendPlace = q + k;
            remainder = remainder * 10 + a.digit(dividendPlace); // below 10 * d
            const int qd
                = kQuotients[static_cast<std::size_t>(d)][static_cast<std::size_t>(remainder)];
            remainder -= qd * d;
            if (q < kCutPlace)
                roundDigit = qd;
            else if (q <= IntermediateValue::kHighestPlace)
                r.m_digits[static_cast<std::size_t>(q - kCutPlace)] = static_cast<std::uint8_t>(qd);
            lowest = q;
            if (remainder == 0 && dividendPlace <= a.lowPlace())
                break; // every further digit is zero
        }
        int hi = std::min(qTop, IntermediateValue::kHighestPlace) - kCutPlace;
        int lo = std::max(lowest, kCutPlace) - kCutPlace;
        if (roundDigit >= 5) {
            lo = 0;
            int i = 0;
            while (i < IntermediateValue::kPlaceCount
                   && r.m_digits[static_cast<std::size_t>(i)] == 9)
                r.m_digits[static_cast<std::size_t>(i++)] = 0;
            if (i < IntermediateValue::kPlaceCount)
                ++r.m_digits[static_cast<std::size_t>(i)];
            hi = std::max(hi, i);
        }
        r.settle(sign, lo, hi);
        return r;
    }

    // Long division of whole numbers: the quotient to 32 places is floor(A * 10^s / B),
    // where A and B are the digit strings of |a| and |b| and
    // s = (place of a's last digit) - (place of b's last digit) + 32. For s < 0 the
    // dividend is A with its lowest -s digits dropped, which leaves the floor unchanged.
    // Both ways below give exactly these digits, cut at the 32nd place, not rounded.
    const int n = b.m_high - b.m_low + 1;
    const int s = a.lowPlace() - b.lowPlace() - kCutPlace;
    const Dividend dividend{a.m_digits.data() + a.m_high, (a.m_high - a.m_low + 1) + std::min(s, 0),
                            std::max(s, 0)};
    if (dividend.take <= 0 || dividend.length() < n)
        return r;
    QuotientSink sink(r.m_digits, dividend.length());
    const std::uint8_t* divisorTop = b.m_digits.data() + b.m_high;
    if (n <= 18)
        divideWithWordRemainder(dividend, divisorTop, n, sink);
    else
        divideKnuth(dividend, divisorTop, n, sink);
    r.settle(sign, sink.lo(), sink.hi());
    return r;
}

} // namespace tarvello

// A round trip or jitter figure of the monitor with its unit. The monitor counts whole
// milliseconds, cut down: 0 is an answer in under a millisecond, and "0 ms" reads as no
// measurement at all.

function ms(value) {
    return value === 0 ? Units.underOneMs() : Units.ms(value)
}

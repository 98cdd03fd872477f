// Joins two adjacent literals into one text; the second brings the space before Paid.
constexpr char kInterestPaidNetLine[] =
    "[Partnership Interest"
    " Paid Net]";

#pragma once

// Field positions of the terminal-service telegrams, counted from 1 over the
// whole telegram, as the service numbers them. Header-only: the stand-in
// service checks and answers by the same table.
namespace kscat {

struct Field {
    int pos;   // 1-based
    int width;
    constexpr int offset() const { return pos - 1; }
    constexpr int end() const { return pos + width - 1; } // last position
};

constexpr char STX = '\x02';
constexpr char ETX = '\x03';
constexpr char FS = '\x1C';
constexpr char CR = '\x0D';

constexpr int kRequestLength = 456;
constexpr int kRequestBodyLength = 452;

// Request.
constexpr Field ReqLength{1, 4};
constexpr Field ReqStx{5, 1};
constexpr Field ReqKind{6, 2};          // "IC" card, "HK" cash receipt
constexpr Field ReqVersion{8, 2};       // "01"
constexpr Field ReqType{10, 4};         // "0200" approval, "0420" cancellation
constexpr Field ReqFlagN{14, 1};        // "N"
constexpr Field ReqTerminalId{15, 10};
constexpr Field ReqBlank25{25, 4};
constexpr Field ReqTime{29, 12};        // MMddhhmmss + two digits of the milliseconds
constexpr Field ReqKeyed{41, 1};        // card: "K" typed card number
constexpr Field ReqBlank42{42, 40};
constexpr Field ReqIdentity{82, 1};     // cash receipt: "9" identity given
constexpr Field ReqBlank83{83, 72};
constexpr Field ReqInput{155, 37};
constexpr Field ReqFs{192, 1};
constexpr Field ReqInstalment{193, 2};  // card: months; cash: approve/cancel digit + usage digit
constexpr Field ReqAmount{195, 12};
constexpr Field ReqServiceCharge{207, 12};
constexpr Field ReqVat{219, 12};
constexpr Field ReqSupply{231, 12};     // cash receipt only, card 0
constexpr Field ReqZero243{243, 12};
constexpr Field ReqBlank255{255, 18};
constexpr Field ReqCancelNo{273, 12};
constexpr Field ReqCancelDate{285, 6};  // yyMMdd
constexpr Field ReqBlank291{291, 163};
constexpr Field ReqSignature{454, 1};   // card: "F" above 50,000, else "X"
constexpr Field ReqEtx{455, 1};
constexpr Field ReqCr{456, 1};

constexpr long long kSignatureAbove = 50000;

// Reply.
constexpr Field RepApproved{41, 1};     // "O" approved
constexpr Field RepCode{42, 4};
constexpr Field RepDate{50, 6};         // yyMMdd
constexpr Field RepTime{56, 6};         // hhmmss
constexpr Field RepMessage1{63, 16};
constexpr Field RepMessage2{79, 16};
constexpr Field RepApprovalNo{95, 12};
constexpr Field RepJoinNo{127, 15};
constexpr Field RepIssueCode{142, 2};
constexpr Field RepIssueName{144, 16};
constexpr Field RepCompanyCode{160, 2};
constexpr Field RepCompanyName{162, 16};
constexpr Field RepCardNo{337, 30};

// A reply is an approval only when longer than this (and "O" at 41) ...
constexpr int kApprovalAbove = 367;
// ... and a refusal with its own code and message only when longer than this.
constexpr int kRefusalAbove = 95;

// A reply is framed as the request is: four digits giving the length of what
// follows, which ends in ETX CR. A reply that stops short of that is cut.
constexpr Field RepLength{1, 4};

// The terminal's refusal of a cancellation whose approval it has already
// cancelled.
inline constexpr char kAlreadyCancelledCode[] = "7002";

} // namespace kscat

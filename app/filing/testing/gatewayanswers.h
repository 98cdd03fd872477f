// Tests: answers of the gateway. Among them an error answer as the gateway
// sends it for a return it rejects, two errors of its own and two
// validation errors of the tax authority, and the rows of its error page in
// their text form.
#pragma once

#include <string>
#include <vector>

namespace filing::testing {

// A gateway answer: its qualifier, its function and More inside its
// message details.
inline std::string GatewayAnswer(const std::string& qualifier, const std::string& function, const std::string& more) {
  return "<GovTalkMessage><Header><MessageDetails><Qualifier>" + qualifier + "</Qualifier><Function>" + function +
         "</Function>" + more + "</MessageDetails></Header></GovTalkMessage>";
}

inline std::string BusinessErrorAnswer() {
  return "<GovTalkMessage><Header><MessageDetails><Qualifier>error</Qualifier><Function>submit</Function>"
         "<CorrelationID>C7</CorrelationID><GatewayTimestamp>2003-09-14T15:04:00</GatewayTimestamp>"
         "</MessageDetails></Header><GovTalkDetails><GovTalkErrors>"
         "<Error><RaisedBy>Gateway</RaisedBy><Number>3001</Number><Type>business</Type>"
         "<Text>The submission of this document has failed due to departmental specific business logic in the Body "
         "tag.</Text><Location>Body</Location></Error>"
         "<Error><RaisedBy>Gateway</RaisedBy><Number>1046</Number><Type>fatal</Type>"
         "<Text>Authentication Failure. The supplied user credentials failed validation for the requested service."
         "</Text><Location>IDAuthentication</Location></Error>"
         "</GovTalkErrors></GovTalkDetails><Body><ErrorResponse>"
         "<Error><RaisedBy>IR</RaisedBy><Number>5012</Number><Type>Business Rule</Type>"
         "<Text>Box 1.8, pay from this employment, must not be less than the tax deducted in box 1.11.</Text>"
         "<Location>1.8</Location><ScheduleReference>SA101</ScheduleReference>"
         "<ScheduleOccurrence>1</ScheduleOccurrence><ErrorBoxNumber>1.8</ErrorBoxNumber>"
         "<GotoBoxNumber>1.11</GotoBoxNumber></Error>"
         "<Error><RaisedBy>IR</RaisedBy><Number>24</Number><Type>Schema</Type>"
         "<Text>The Tax Reference (UTR) entered must be 10 numerics. Please check</Text>"
         "<Location>4.1</Location><ScheduleReference>SA100</ScheduleReference>"
         "<ScheduleOccurrence>1</ScheduleOccurrence><ErrorBoxNumber>4.1</ErrorBoxNumber>"
         "<GotoBoxNumber>4.1</GotoBoxNumber></Error>"
         "</ErrorResponse></Body></GovTalkMessage>";
}

// The tables' rows of its page, in order, each a line of the text form,
// for a return whose UTR is not 10 characters long.
inline std::vector<std::string> BusinessErrorRows() {
  return {
      "Error message text\tLocation\tRaised by\tNumber\tType",
      "The submission of this document has failed due to departmental specific business logic in the Body tag.\t"
      "Body\tGateway\t3001\tbusiness",
      "Authentication Failure. The supplied user credentials failed validation for the requested service.\t"
      "IDAuthentication\tGateway\t1046\tfatal",
      "Error message text\tLocation\tSchedule ref.\tSchedule occurrence\tBox number\tGo to box\tRaised by\tNumber\t"
      "Type",
      "Box 1.8, pay from this employment, must not be less than the tax deducted in box 1.11.\t1.8\tSA101\t1\t1.8\t"
      "1.11\tIR\t5012\tBusiness Rule",
      "The Tax Reference (UTR) entered must be 10 numerics. Please check\t4.1\tSA100\t1\t4.1\t4.1\tIR\t24\tSchema",
  };
}

}  // namespace filing::testing

#pragma once

#include <chrono>

class QNetworkReply;

// Every reply ends once. Qt's network thread hands a transfer's failure to its reply on the
// reply's thread by queued calls, and Qt 6.4 fails a reply a second time when one arrives after
// this thread ended it (aborted, or timed out by Qt's own transfer time-out, which aborts it), or
// when this thread aborts a reply whose failure came and whose finished has not yet: the caller
// then hears of the reply twice, and Qt writes "QNetworkReplyImplPrivate::error: Internal
// problem, this method must only be called once." on the user's terminal. So the client cuts a
// transfer short through endEarly only, and a request's transfer time-out is kept by
// CustomNetworkAccessManager (endWhenIdle), never by Qt. The reply's thread only.
namespace replyending {

// Ends the reply now with OperationCanceledError and its finished, unless it has finished or
// failed already (its finished then comes of itself); nothing its network thread has queued for
// it, or queues before it hears of the end, reaches it afterwards, nor any other queued call to it
// (a manager's deletion of the finished replies it owns would be one: the client deletes its
// replies itself).
void endEarly(QNetworkReply* reply);

// Ends the reply through endEarly once `idle` passes without a byte either way: from its making,
// its headers and each progress to its finished, as Qt's transfer time-out counts.
void endWhenIdle(QNetworkReply* reply, std::chrono::milliseconds idle);

// The idle time endWhenIdle keeps for the reply; zero when it keeps none.
std::chrono::milliseconds idleLimit(const QNetworkReply* reply);

} // namespace replyending

#pragma once

class BrevanoApp;
class DnsOptimizer;
class QJSEngine;
class RamOptimizer;

// The RAM and DNS optimizers over the application.
//
// The RAM optimizer is made with the application's services (`startTweakControllers`, from
// `BrevanoApp::init`), as the application's child: its statistics follow sign-in and sign-out
// and its routine the game sessions whether or not a screen has asked for it yet. The QML engine
// gets that instance (C++ keeps ownership). Without an application (the QML shell tests) the
// engine gets one of its own.
//
// The DNS optimizer is made by the QML engine at its first use and owned by it; its in-use flag
// reaches the rest of the program as the application's `dnsOptimizerInUseChanged`.
//
// GUI thread.
void startTweakControllers(BrevanoApp& app);
RamOptimizer* ramOptimizerForQml(QJSEngine* engine);
DnsOptimizer* dnsOptimizerForQml(QJSEngine* engine);

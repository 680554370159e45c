package com.game.common;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for the Android host activity, for the JVM test of the game's JNI
 * bridge: the host's static methods and int methods under their real names
 * and signatures, recording each call with the thread it came on.
 *
 * Test hooks: failNextCall makes the next host method throw; sendFromThreads
 * sends host messages from several Java threads at once.
 */
public class KorvaMainActivity {
    /** The current activity, as the game's bridge reads it. */
    public static KorvaMainActivity currentActivity = new KorvaMainActivity();

    public static volatile int ggType = 0;
    public static volatile int languageType = 0;

    private static final List<String> calls = new ArrayList<>();
    private static final List<String> threads = new ArrayList<>();
    private static String failure = null;

    public static void androidToast(String text) {
        record("androidToast(" + text + ")[" + text.codePointCount(0, text.length()) + "]");
    }

    public static void yszc() { record("yszc()"); }

    public static void more() { record("more()"); }

    public static void exitGame() { record("exitGame()"); }

    public static void enterTarnelGameCenter() {
        record("enterTarnelGameCenter()");
        sendMessage("ADManager", "enterTarnelGameCenterSucccess");
    }

    public int getGGtype() {
        record("getGGtype()");
        return ggType;
    }

    public int getLanguageType() {
        record("getLanguageType()");
        return languageType;
    }

    /** Registered by the game: queues a host message for the game's main thread. */
    public static native void sendMessage(String target, String method);

    public static void failNextCall(String message) {
        synchronized (calls) {
            failure = message;
        }
    }

    public static String[] takeCalls() {
        synchronized (calls) {
            String[] out = calls.toArray(new String[0]);
            calls.clear();
            return out;
        }
    }

    public static String[] takeThreads() {
        synchronized (calls) {
            String[] out = threads.toArray(new String[0]);
            threads.clear();
            return out;
        }
    }

    /** Starts `count` threads that each send `each` messages, and waits for them all. */
    public static void sendFromThreads(int count, int each, String target, String method) throws InterruptedException {
        List<Thread> started = new ArrayList<>();
        for (int t = 0; t < count; t++) {
            Thread thread = new Thread(() -> {
                for (int i = 0; i < each; i++) sendMessage(target, method);
            }, "sender-" + t);
            thread.start();
            started.add(thread);
        }
        for (Thread thread : started) thread.join();
    }

    private static void record(String call) {
        String pending;
        synchronized (calls) {
            calls.add(call);
            threads.add(Thread.currentThread().getName());
            pending = failure;
            failure = null;
        }
        if (pending != null) throw new IllegalStateException(pending);
    }
}

package com.corvane.player;

import android.app.Activity;

// The engine's player class: the activity it runs in, and the door for messages to the game.
public class CorvanePlayer {
    public static Activity currentActivity = new Activity();

    public static native void nativeSendMessage(String receiver, String method, String argument);
}

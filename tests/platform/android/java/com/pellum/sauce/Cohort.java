package com.pellum.sauce;

public class Cohort {
    public static String playerCohort = "cohort_b";
}
